#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "player/Player.h"
#include "player/commands/ClaimSingleTimeRewardCommand.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/SkipItExchangeCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t Gems = KnownETs::PremiumCurrency;
constexpr std::int32_t SkipIts = KnownETs::ResourceSkipIts;
constexpr std::int32_t OnceReward = 9301;
constexpr const char* Source = "wheel";

TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Gems, 0, 100000);
  TestResources::Add(pack, SkipIts, 0, 100);
  auto& once = *pack.Add(OnceReward, "e_once_reward").mutable_components()->mutable_single_time_grant();
  *once.add_grants() = TestResources::ResourceGrant(Gems, 25);
  return pack;
}

TEST(SkipItExchangeCommandTest, TheSkipItGoesOnlyWithARewardGrantedInTheSameCommand) {
  struct Case {
    const char* name;
    std::int32_t held;
    bool claimedBefore;  // the reward was claimed already, so its command refuses it
    std::int32_t gems;
    std::int32_t skipItsLeft;
  };
  const std::vector<Case> cases = {
      {"granted", 2, false, 25, 1},
      {"refused by its command", 2, true, 25, 2},
      {"no skip-it held any more", 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerTestBed bed(Pack());
    (*bed.Record().mutable_wallet())[SkipIts] = c.held;
    if (c.claimedBefore) ASSERT_TRUE(bed.Run(ClaimSingleTimeRewardCommand::Create(OnceReward)).successful());
    const game::PlayerCommandResult result =
        bed.Run(SkipItExchangeCommand::Create(ClaimSingleTimeRewardCommand::Create(OnceReward), Source));
    EXPECT_TRUE(result.successful());
    EXPECT_EQ(bed.Player().GetResourceValue(Gems, GameTime::Now(), true), c.gems);
    EXPECT_EQ(bed.Player().GetResourceValue(SkipIts, GameTime::Now(), true), c.skipItsLeft);
    EXPECT_TRUE(bed.Game.Panics.empty());
  }
}

TEST(SkipItExchangeCommandTest, TheSpendIsRecordedForTheVideosPlacementAndTheRewardAnswers) {
  PlayerTestBed bed(Pack());
  (*bed.Record().mutable_wallet())[SkipIts] = 1;
  bed.Analytics.Changes.clear();
  const game::PlayerCommandResult result =
      bed.Run(SkipItExchangeCommand::Create(GrantResourceCommand::Create(Gems, 40, "reward"), Source));
  ASSERT_EQ(result.generic_grants_command_result().grants_size(), 1) << "the reward's own result";
  EXPECT_EQ(result.generic_grants_command_result().grants(0).grant_subject_id(), Gems);
  EXPECT_EQ(bed.Record().wallet().at(Gems), 40);
  EXPECT_EQ(bed.Record().wallet().at(SkipIts), 0);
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
  EXPECT_FALSE(result.successful());
  EXPECT_EQ(bed.Record().wallet().at(SkipIts), 1);
}

TEST(SkipItExchangeCommandTest, WithoutASkipItTheRewardIsItsOwnCommand) {
  const game::PlayerCommand reward = GrantResourceCommand::Create(Gems, 40, "reward");
  const game::PlayerCommand made = SkipItExchangeCommand::Create(reward, std::nullopt);
  EXPECT_EQ(made.SerializeAsString(), reward.SerializeAsString());
  EXPECT_EQ(SkipItExchangeCommand::Create(reward, Source).skip_it_exchange().reward().SerializeAsString(),
            reward.SerializeAsString());
}

}  // namespace
}  // namespace Vevidu::Game
