/*
 * Tests the commands that grant rewards, pay a single time reward, and grant or charge one
 * resource. Each test builds a PlayerTestBed from the content of Pack(), runs commands through it
 * and compares the result and the player's record with expected values. Reported() turns the
 * grants in a result into short strings, so that one comparison covers their kind, subject, amount
 * and order. State carries over between commands run on the same bed, so later expectations in a
 * test build on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/ClaimSingleTimeRewardCommand.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

// The expected strings spell this id out as 105191, so they must change if the constant does.
constexpr std::int32_t Gems = KnownETs::PremiumCurrency;
constexpr std::int32_t Hints = 9002;
constexpr std::int32_t FreeReward = 9301;
constexpr std::int32_t GatedReward = 9302;
// Is in the pack but has no single time grant, unlike 4242, which is not in the pack at all.
constexpr std::int32_t NotAReward = 9303;

TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, Gems, 0, 100000);
  TestResources::Add(pack, Hints, 0, 100000);
  auto& free = *pack.Add(FreeReward, "e_free_reward").mutable_components()->mutable_single_time_grant();
  *free.add_grants() = TestResources::ResourceGrant(Gems, 25);
  // Pays the same as the free reward but asks for the flag "gate" to be at least 1. No test here
  // sets that flag, so the claim is refused.
  auto& gated = *pack.Add(GatedReward, "e_gated_reward").mutable_components()->mutable_single_time_grant();
  *gated.add_grants() = TestResources::ResourceGrant(Gems, 25);
  *gated.mutable_claim_requirements()->add_visible() =
      TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "gate");
  pack.Add(NotAReward, "e_not_a_reward");
  return pack;
}

// Formats each grant as type:id, subject, =amount, with nothing between id and subject. A counter
// grant without an id therefore reads "2:0doubled=1", and a resource grant with an empty subject
// reads "1:105191=50".
std::vector<std::string> Reported(const game::PlayerCommandResult& result) {
  std::vector<std::string> grants;
  for (const auto& grant : result.generic_grants_command_result().grants()) {
    grants.push_back(std::to_string(grant.grant_type()) + ":" + std::to_string(grant.grant_subject_id()) +
                     grant.grant_subject() + "=" + std::to_string(grant.grant_amount()));
  }
  return grants;
}

TEST(RewardGrantsCommandTest, GrantsTheCreatorsListAndReportsItSummedThenTheRest) {
  PlayerTestBed bed(Pack());
  auto result = bed.Run(RewardGrantsCommand::Create({}, GrantContextType::RankingChallengeX2));
  EXPECT_TRUE(result.successful());
  EXPECT_TRUE(result.has_generic_grants_command_result()) << "an empty list still answers its result";
  EXPECT_TRUE(Reported(result).empty());

  // The two Gems grants stand on either side of a counter grant, which shows both rules at once:
  // 30 + 20 is reported as a single 50, and the counter follows although it was listed before the
  // second Gems grant.
  result = bed.Run(
      RewardGrantsCommand::Create({TestResources::ResourceGrant(Gems, 30), TestResources::CounterGrant("doubled", 1),
                                   TestResources::ResourceGrant(Gems, 20)},
                                  GrantContextType::RankingChallengeX2));
  EXPECT_EQ(Reported(result), (std::vector<std::string>{"1:105191=50", "2:0doubled=1"}));
  EXPECT_EQ(bed.Record().wallet().at(Gems), 50);

  // An expiring grant is reported under its own type, 6, and lands in the expiring wallet as one
  // expiration.
  result = bed.Run(
      RewardGrantsCommand::Create({TestResources::ExpiringGrant(Hints, 1, 1800)}, GrantContextType::MatchStart));
  EXPECT_EQ(Reported(result), (std::vector<std::string>{"6:9002=1"}));
  EXPECT_EQ(bed.Record().expiring_wallet().at(Hints).expirations_size(), 1);
}

TEST(ClaimSingleTimeRewardCommandTest, ARewardPaysOnceAndASecondClaimSucceedsWithNothing) {
  PlayerTestBed bed(Pack());
  EXPECT_TRUE(bed.Run(ClaimSingleTimeRewardCommand::Create(FreeReward)).successful());
  EXPECT_EQ(bed.Record().wallet().at(Gems), 25);
  EXPECT_EQ(bed.Record().counters().at("st_reward_9301"), 1);
  EXPECT_TRUE(bed.Player().HasClaimedSingleTimeReward(FreeReward));

  // The repeated claim succeeds, so only the unchanged wallet and counter show that it did
  // nothing.
  EXPECT_TRUE(bed.Run(ClaimSingleTimeRewardCommand::Create(FreeReward)).successful());
  EXPECT_EQ(bed.Record().wallet().at(Gems), 25);
  EXPECT_EQ(bed.Record().counters().at("st_reward_9301"), 1);

  (*bed.Record().mutable_counters())["st_reward_9301"] = 0;
  // The counter's key is still present with value 0, so the claim check must look at the value and
  // not at whether the key exists.
  EXPECT_FALSE(bed.Player().HasClaimedSingleTimeReward(FreeReward)) << "a counter set back makes it claimable";
}

// A refusal answers OK, since a failed command restarts the game, and logs why.
TEST(ClaimSingleTimeRewardCommandTest, RefusalsGrantAndMarkNothing) {
  struct Case {
    std::int32_t id;
    std::string error;
  };
  const std::vector<Case> cases = {
      {GatedReward, "Grant could not be claimed 9302"},
      {NotAReward, "Entity template didn't have a single time grant attached to it 9303"},
      {4242, "Unknown entity template - 4242"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // A new bed for each case keeps one refusal from affecting the next.
    PlayerTestBed bed(Pack());
    Engine::TestLogSink log;
    const auto result = bed.Run(ClaimSingleTimeRewardCommand::Create(c.id));
    EXPECT_TRUE(result.successful());
    EXPECT_EQ(log.Matching(c.error).size(), 1U);
    // Tests for the key itself, because a refusal must not leave even a zero entry behind.
    EXPECT_FALSE(bed.Record().wallet().contains(Gems));
    EXPECT_FALSE(bed.Record().counters().contains("st_reward_" + std::to_string(c.id)));
  }
}

TEST(GrantResourceCommandTest, GrantsAndChargesAtItsTimeAndReportsTheGrant) {
  EXPECT_EQ(GrantResourceCommand::Create(Gems, 2, "ad_break").grant_resource().exchanged_et_name(), "");
  EXPECT_EQ(GrantResourceCommand::Create(Gems, 2, "shop", "e_power_up").grant_resource().exchanged_et_name(),
            "e_power_up");

  PlayerTestBed bed(Pack());
  auto result = bed.Run(GrantResourceCommand::Create(Gems, 2, "ad_break"));
  EXPECT_TRUE(result.successful());
  EXPECT_EQ(Reported(result), std::vector<std::string>{"1:105191=2"});
  EXPECT_EQ(bed.Record().wallet().at(Gems), 2);

  // Three units that expire in an hour join the 2 in the wallet, so 5 are held and a charge of 5
  // is just covered. The wallet's 2 alone would not be enough.
  const auto later = bed.Time.GameTime().AddHours(1);
  auto& expiring = (*bed.Record().mutable_expiring_wallet())[Gems];
  for (int i = 0; i < 3; ++i) *expiring.add_expirations() = game::ToTimestamp(later);
  result = bed.Run(GrantResourceCommand::Create(Gems, -5, "prize_wheel"));
  EXPECT_TRUE(result.successful()) << "expiring units count towards the check";
  EXPECT_EQ(bed.Record().wallet().at(Gems), 0);
  EXPECT_EQ(bed.Record().expiring_wallet().at(Gems).expirations_size(), 0) << "and are spent first";
}

TEST(GrantResourceCommandTest, AChargeBeyondWhatIsHeldIsRefusedAndLeavesTheWalletUnchanged) {
  struct Case {
    std::int32_t resource;
    std::int32_t amount;
    std::string error;
  };
  // With 30 held, -31 would leave -1, so it misses by a single unit. The other two cases fail on
  // the id, whatever the amount.
  const std::vector<Case> cases = {
      {Gems, -31, "Adjusting resource 105191 by -31 will make it negative"},
      {NotAReward, 5, "9303 is not a resource"},
      {4242, 5, "4242 is not a resource"},
  };
  for (const Case& c : cases) {
    PlayerTestBed bed(Pack());
    (*bed.Record().mutable_wallet())[Gems] = 30;
    const auto result = bed.Run(GrantResourceCommand::Create(c.resource, c.amount, "test"));
    EXPECT_FALSE(result.successful());
    EXPECT_EQ(result.error_message(), c.error);
    EXPECT_EQ(bed.Record().wallet().at(Gems), 30);
    // Only Gems may have an entry; a refused id must not have added one.
    EXPECT_EQ(bed.Record().wallet().size(), 1u);
  }
}

}  // namespace
}  // namespace Vevidu::Game
