/*
 * Tests the skip-it exchange against a player made from a small content pack with gems, skip-its
 * and a once-only reward. Each test builds its own bed, sets the wallet directly in the record,
 * runs exchanges either at once or through the manager's queue, and then checks the answer
 * together with what the record holds. Both sides matter, since an exchange can succeed and still
 * grant nothing.
 */
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "player/Player.h"
#include "player/commands/ClaimSingleTimeRewardCommand.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Gems = KnownETs::PremiumCurrency;
constexpr std::int32_t SkipIts = KnownETs::ResourceSkipIts;
constexpr std::int32_t OnceReward = 9301;
constexpr const char* Source = "wheel";
constexpr std::int32_t GemsCap = 100000;

// The content each test's bed runs on. The once-only reward grants 25 gems, the same amount as the
// plain reward in the table below, so both kinds of row expect like numbers.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Gems, 0, GemsCap);
  TestResources::Add(pack, SkipIts, 0, 100);
  auto& once = *pack.Add(OnceReward, "e_once_reward").mutable_components()->mutable_single_time_grant();
  *once.add_grants() = TestResources::ResourceGrant(Gems, 25);
  return pack;
}

TEST(SkipItExchangeCommandTest, TheSkipItGoesOnlyWithARewardGrantedInTheSameCommand) {
  struct Case {
    const char* name;
    std::int32_t held;
    game::PlayerCommand reward;
    bool claimedBefore;  // the once-only reward was claimed already, so its command refuses it
    std::int32_t gemsBefore;
    bool successful;
    std::int32_t gems;
    std::int32_t skipItsLeft;
    bool answersGrants;  // what the caller would celebrate
  };
  // Both rewards would add 25 gems; they differ in why they may grant nothing: the first because
  // of the cap, the second because it was claimed before.
  const game::PlayerCommand gems = GrantResourceCommand::Create(Gems, 25, "reward");
  const game::PlayerCommand once = ClaimSingleTimeRewardCommand::Create(OnceReward);
  // Row by row: granted goes from 0 to 25 gems and from 2 skip-its to 1. In the refused row the 25
  // gems come from the earlier claim and the exchange adds none. At the cap the gems stay at
  // 100000 and both skip-its stay. With no skip-it held, the exchange itself fails.
  const std::vector<Case> cases = {
      {"granted", 2, gems, false, 0, true, 25, 1, true},
      {"refused by its command", 2, once, true, 0, true, 25, 2, false},
      {"the reward at its cap", 2, gems, false, GemsCap, true, GemsCap, 2, false},
      {"no skip-it held any more", 0, gems, false, 0, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerTestBed bed(Pack());
    (*bed.Record().mutable_wallet())[SkipIts] = c.held;
    (*bed.Record().mutable_wallet())[Gems] = c.gemsBefore;
    // Claimed before the copy below is taken, so the copy already holds these 25 gems.
    if (c.claimedBefore) ASSERT_TRUE(bed.Run(ClaimSingleTimeRewardCommand::Create(OnceReward)).successful());
    const game::Player before = bed.Record();
    const game::PlayerCommandResult result = bed.Execute(SkipItExchangeCommand::Create(c.reward, Source));
    EXPECT_EQ(result.successful(), c.successful) << result.error_message();
    EXPECT_EQ(bed.Player().GetResourceValue(Gems, GameTime::Now(), true), c.gems);
    EXPECT_EQ(bed.Player().GetResourceValue(SkipIts, GameTime::Now(), true), c.skipItsLeft);
    // A success without grants is the answer when the reward changed nothing, so success alone
    // isn't enough to check.
    EXPECT_EQ(result.generic_grants_command_result().grants_size() > 0, c.answersGrants);
    if (!c.successful) {
      // The whole record is compared, not just the wallet, so a stray write anywhere in it would
      // show.
      EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(before, bed.Record())) << "refused before a write";
    }
    // Holds for the failing row too: a refused exchange is an answer, not a fault.
    EXPECT_TRUE(bed.Game.Panics.empty());
  }
}

TEST(SkipItExchangeCommandTest, TheRefusalIsTheOneTheCallersCheck) {
  PlayerTestBed bed(Pack());
  const Common::DateTime now = GameTime::Now();
  EXPECT_EQ(SkipItExchangeCommand::WhyExchangeIsRefused(bed.Player(), std::nullopt, now), std::nullopt)
      << "no skip-it stood in: nothing to pay";
  // The wallet has been given no skip-it yet, so a source now brings a refusal; one skip-it, set
  // next, is enough to lift it.
  EXPECT_NE(SkipItExchangeCommand::WhyExchangeIsRefused(bed.Player(), Source, now), std::nullopt);
  (*bed.Record().mutable_wallet())[SkipIts] = 1;
  EXPECT_EQ(SkipItExchangeCommand::WhyExchangeIsRefused(bed.Player(), Source, now), std::nullopt);
}

// Two rewards heard the same skip-it (the first one's exchange still queued when the second video answered): the
// first pays, the second is refused in the same batch, and the command after it still runs, with no panic.
TEST(SkipItExchangeCommandTest, ARefusalInABatchIsHeardByItsCallerAndTheBatchGoesOn) {
  PlayerTestBed bed(Pack());
  (*bed.Record().mutable_wallet())[SkipIts] = 1;
  const auto first =
      game::Enqueue(&bed.Manager(), SkipItExchangeCommand::Create(GrantResourceCommand::Create(Gems, 40, "a"), Source));
  const auto second =
      game::Enqueue(&bed.Manager(), SkipItExchangeCommand::Create(GrantResourceCommand::Create(Gems, 40, "b"), Source));
  const auto after = game::Enqueue(&bed.Manager(), GrantResourceCommand::Create(Gems, 1, "after"));
  // Nothing was run when it was queued; this one update must complete all three commands.
  bed.Manager().Update();
  ASSERT_TRUE(first.IsCompleted() && second.IsCompleted() && after.IsCompleted());
  EXPECT_TRUE(first.Result().successful());
  EXPECT_FALSE(second.Result().successful());
  EXPECT_TRUE(after.Result().successful());
  // 40 from the first exchange and 1 from the last command; the second exchange's 40 must be
  // absent.
  EXPECT_EQ(bed.Record().wallet().at(Gems), 41);
  EXPECT_EQ(bed.Record().wallet().at(SkipIts), 0);
  EXPECT_TRUE(bed.Game.Panics.empty());
}

TEST(SkipItExchangeCommandTest, TheSpendIsRecordedForTheVideosPlacementAndTheRewardAnswers) {
  PlayerTestBed bed(Pack());
  (*bed.Record().mutable_wallet())[SkipIts] = 1;
  // Drops whatever was recorded so far, so that the search below sees only changes from this
  // exchange.
  bed.Analytics.Changes.clear();
  const game::PlayerCommandResult result =
      bed.Run(SkipItExchangeCommand::Create(GrantResourceCommand::Create(Gems, 40, "reward"), Source));
  ASSERT_EQ(result.generic_grants_command_result().grants_size(), 1) << "the reward's own result";
  EXPECT_EQ(result.generic_grants_command_result().grants(0).grant_subject_id(), Gems);
  EXPECT_EQ(bed.Record().wallet().at(Gems), 40);
  EXPECT_EQ(bed.Record().wallet().at(SkipIts), 0);
  // Looks for one change that matches in template, amount and source at once; the reward's own gem
  // change is recorded under another source and can't satisfy it.
  bool recorded = false;
  for (const auto& change : bed.Analytics.Changes)
    recorded = recorded || (change.EntityTemplateId == SkipIts && change.Delta == -1 && change.Source == Source);
  EXPECT_TRUE(recorded) << "the skip-it's spend names the placement";
}

TEST(SkipItExchangeCommandTest, AFailingRewardFailsTheExchangeAndSpendsNothing) {
  PlayerTestBed bed(Pack());
  (*bed.Record().mutable_wallet())[SkipIts] = 1;
  const game::PlayerCommandResult result =
      bed.Execute(SkipItExchangeCommand::Create(GrantResourceCommand::Create(Gems, -5, "reward"), Source));
  // The reward fails on a wallet without gems, and the exchange passes that failure on before it
  // reaches the spend.
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(bed.Record().wallet().at(SkipIts), 1);
}

TEST(SkipItExchangeCommandTest, WithoutASkipItTheRewardIsItsOwnCommand) {
  const game::PlayerCommand reward = GrantResourceCommand::Create(Gems, 40, "reward");
  const game::PlayerCommand made = SkipItExchangeCommand::Create(reward, std::nullopt);
  // Comparing the serialized bytes shows that no envelope was wrapped around the reward; with a
  // source, the same bytes must sit inside the exchange.
  EXPECT_EQ(made.SerializeAsString(), reward.SerializeAsString());
  EXPECT_EQ(SkipItExchangeCommand::Create(reward, Source).skip_it_exchange().reward().SerializeAsString(),
            reward.SerializeAsString());
}

}  // namespace
}  // namespace Vevidu::Game
