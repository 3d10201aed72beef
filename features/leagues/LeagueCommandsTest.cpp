/*
 * Runs the two league commands against a test player and checks the booster ladder, the payments,
 * the refusals and the season claims. The fixture registers the commands first, as Execute depends
 * on them, and its helpers set coins, move the game time and read the booster back from the
 * player's record. Booster grants and claims also reach the league manager through the service
 * locator, so those tests install it there and remove it at the end.
 */
#include "features/leagues/LeagueCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "features/leagues/ActivateLeagueBoosterCommand.h"
#include "features/leagues/ClaimLeagueRewardsCommand.h"
#include "features/leagues/LeaguesTestBed.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Testing::LeaguesTestBed;
using Testing::LeaguesTestContent;

class LeagueCommandsTest : public ::testing::Test, protected LeaguesTestBed {
 protected:
  LeagueCommandsTest() {
    LeagueCommands::Register(bed.Registry);
    SetCoins(10'000);
  }

  Common::DateTime Now() const { return bed.Time.GameTime(); }
  // Moves the game time forward from its current value, so successive calls add up.
  void Advance(std::int64_t seconds) { bed.Time.Set(Now().AddSeconds(static_cast<double>(seconds))); }
  std::int32_t Coins() { return bed.Player().GetResourceValue(KnownETs::Coins, Now(), true); }
  void SetCoins(std::int32_t coins) {
    // Grants the difference to the present balance, which is negative when the coins go down: from
    // 10,000 to 1000 it grants -9000.
    bed.Player().GrantResource(KnownETs::Coins, coins - Coins(), Now(), GrantContext(GrantContextType::Admin));
  }
  // By default the next tier is activated for its own duration. An explicit tier counts from 1,
  // while the record's active_tier_index counts from 0.
  game::PlayerCommandResult Activate(bool video, bool free, std::int32_t duration = 0, std::int32_t tier = -1) {
    return bed.Execute(ActivateLeagueBoosterCommand::Create(video, free, duration, tier));
  }
  const game::LeagueBoosterState& Booster() { return bed.Record().league_booster(); }
  // Seconds from now to the booster's end.
  std::int64_t SecondsLeft() {
    return static_cast<std::int64_t>((game::ToDateTime(Booster().expiration()) - Now()).TotalSeconds());
  }
  // The amount carries the tier, counted from 1, and the expiring seconds carry how long it runs.
  static game::Grant BoosterGrant(std::int32_t tier, std::int32_t seconds) {
    game::Grant grant;
    grant.set_grant_type(game::LeagueBoosterGrant);
    grant.set_grant_amount(tier);
    grant.set_expiring_seconds(seconds);
    return grant;
  }
};

TEST_F(LeagueCommandsTest, EachActivationStepsUpToTheLastTierAndRestartsTheClock) {
  struct Step {
    std::int64_t after;  // seconds since the previous step
    std::int32_t tier;
    std::int32_t percent;
    std::int64_t secondsLeft;
  };
  // Steps 600 seconds apart fall within the running time, so each moves up one tier and gets the
  // full time of the new one. The fourth finds the top tier active and restarts its 7200 seconds.
  const std::vector<Step> steps = {
      {0, 0, 25, 1800},
      {600, 1, 50, 3600},
      {600, 2, 100, 7200},
      {600, 2, 100, 7200},
      // One second past the end the ladder starts again.
      {7201, 0, 25, 1800},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tier);
    Advance(s.after);
    // Forced free, so that the balance has no part in how the ladder moves.
    ASSERT_TRUE(Activate(false, true).successful());
    EXPECT_EQ(Booster().active_tier_index(), s.tier);
    EXPECT_EQ(Booster().multiplier_percent(), s.percent);
    EXPECT_EQ(SecondsLeft(), s.secondsLeft);
  }
}

TEST_F(LeagueCommandsTest, TheVideoPaysOnlyForVideoTiersAndForceFreePaysForAll) {
  struct Case {
    std::string name;
    std::int32_t runningTier;  // -1: none running
    bool video;
    bool free;
    std::int32_t coinsBefore;
    std::int32_t coinsAfter;
  };
  // The expected balances follow from the prices: the first tier costs 100 coins, 1000 to 900, and
  // the second 250, 1000 to 750, even with a video. The last case would fail at 0 coins if
  // anything were charged.
  const std::vector<Case> cases = {
      {"a video tier with the video", -1, true, false, 1000, 1000},
      {"a video tier without it", -1, false, false, 1000, 900},
      {"a coins-only tier with the video", 0, true, false, 1000, 750},
      {"forced free beyond the coins held", 1, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the booster of the previous case would still run and the next activation would
    // start higher up.
    bed.Record().clear_league_booster();
    if (c.runningTier >= 0) {
      // runningTier is an index from 0 and the command counts from 1, hence the added 1. It is
      // forced free and runs before the coins are set, so the setup cannot disturb the balance
      // checked below.
      ASSERT_TRUE(Activate(false, true, 0, c.runningTier + 1).successful());
    }
    SetCoins(c.coinsBefore);
    EXPECT_TRUE(Activate(c.video, c.free).successful());
    EXPECT_EQ(Coins(), c.coinsAfter);
  }
}

TEST_F(LeagueCommandsTest, ARefusalNamesItsReasonAndChangesNothing) {
  struct Case {
    std::string name;
    std::int32_t coins;
    bool unlocked;
    std::int32_t tier;
    std::string error;
  };
  // Each case breaks one condition and meets the others: 90 coins against a price of 100, the
  // feature flag off, and tier 4 on a ladder of three.
  const std::vector<Case> cases = {
      {"too few coins", 90, true, -1, "cannot activate league booster tier 0 not enough coins"},
      {"locked", 1000, false, -1, "cannot activate league booster, feature not unlocked"},
      {"a tier past the ladder", 1000, true, 4, "cannot activate league booster, tier index out of bounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_league_booster();
    SetCoins(c.coins);
    // Written for every case, since the locked one would otherwise leave the feature off for those
    // after it.
    SetFlag(LeaguesTestContent::BoosterFlag, c.unlocked ? 1 : 0);
    const auto result = Activate(false, false, 0, c.tier);
    EXPECT_FALSE(result.successful());
    EXPECT_EQ(result.error_message(), c.error);
    // A refusal must come before any change: the coins stay and no booster appears in the record.
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_FALSE(bed.Record().has_league_booster());
  }
}

TEST_F(LeagueCommandsTest, BoosterGrantsApplyFreeWithTheirTierAndDuration) {
  Start(League({{"A", 10}}));
  // Booster grants are applied through this service, so it has to be set before the first one is
  // processed.
  ServiceLocator::SetLeagueBoosters(manager.get());
  // With no coins held, a grant that tried to charge for its tier would fail.
  SetCoins(0);
  GrantManager* grants = GrantManager::Installed();
  ASSERT_NE(grants, nullptr);
  const auto apply = [&](const game::Grant& grant) {
    return grants->ProcessGrants(std::vector<game::Grant>{grant}, bed.Player(), Now(),
                                 GrantContext(GrantContextType::League));
  };
  EXPECT_EQ(apply(BoosterGrant(2, 3600)).AllGrants.size(), 1U);
  // Grant amount 2 means the second tier, stored as index 1.
  EXPECT_EQ(Booster().active_tier_index(), 1);
  EXPECT_EQ(SecondsLeft(), 3600);
  // While the top tier runs the same grant keeps it, with its percentage, for an hour from now.
  ASSERT_TRUE(Activate(false, true, 0, 3).successful());
  // After a minute the top tier still has 7140 seconds left. The grant sets the end to 3600 from
  // now, so it replaces the remaining time and does not add to it.
  Advance(60);
  EXPECT_EQ(apply(BoosterGrant(2, 3600)).AllGrants.size(), 1U);
  EXPECT_EQ(Booster().active_tier_index(), 2);
  EXPECT_EQ(Booster().multiplier_percent(), 100);
  EXPECT_EQ(SecondsLeft(), 3600);
  // Amount 0 and no duration: the next tier (the top again) for its own time.
  EXPECT_EQ(apply(BoosterGrant(0, 0)).AllGrants.size(), 1U);
  EXPECT_EQ(SecondsLeft(), 7200);
  // One past the ladder is refused and not listed.
  const auto before = Booster().SerializeAsString();
  // The serialized record is compared as a whole, so a change to any field of the booster would
  // show.
  EXPECT_TRUE(apply(BoosterGrant(4, 3600)).AllGrants.empty());
  EXPECT_EQ(Booster().SerializeAsString(), before);
  // The list of grants shows no reason for the refusal, so the manager is called directly to read
  // its message.
  EXPECT_EQ(manager->ApplyBooster(bed.Player(), false, true, Now(), 3600, 4).error_message(),
            "cannot activate league booster, tier index out of bounds");
  EXPECT_EQ(Coins(), 0);
  // The locator has only a plain pointer, so it is cleared before the fixture destroys the
  // manager.
  ServiceLocator::SetLeagueBoosters(nullptr);
}

TEST_F(LeagueCommandsTest, ASeasonIsPaidOnceAndAnsweredFromItsRecordAfter) {
  SetCoins(0);
  Start(League({{"A", 10}}));
  ServiceLocator::SetLeagueBoosters(manager.get());
  // Requires the flag "vip", which is not set. If this grant slipped through, the claim would pay
  // 1500 coins instead of 500.
  game::Grant locked = TestResources::ResourceGrant(KnownETs::Coins, 1000);
  *locked.add_requirements() = TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "vip");
  // The two coin grants are expected to merge into one of 200 + 300 = 500, listed ahead of the
  // booster.
  const std::vector<game::Grant> grants = {TestResources::ResourceGrant(KnownETs::Coins, 200),
                                           TestResources::ResourceGrant(KnownETs::Coins, 300), BoosterGrant(1, 600),
                                           locked};
  // Reduces a result to pairs of type and amount, so that the first claim and its repeat can be
  // held against the same list.
  const auto Claimed = [](const game::PlayerCommandResult& result) {
    std::vector<std::pair<int, std::int32_t>> out;
    for (const auto& g : result.claim_league_rewards_result().grants())
      out.emplace_back(g.grant_type(), g.grant_amount());
    return out;
  };
  const std::vector<std::pair<int, std::int32_t>> expected = {{game::ResourceGrant, 500},
                                                              {game::LeagueBoosterGrant, 1}};
  const auto first = bed.Execute(ClaimLeagueRewardsCommand::Create(7, 2, "well played", &grants));
  ASSERT_TRUE(first.successful());
  EXPECT_EQ(Claimed(first), expected);
  EXPECT_EQ(Coins(), 500);
  const auto& record = bed.Record().league_rewards().at(7);
  EXPECT_EQ(record.season(), 7);
  EXPECT_EQ(record.position(), 2);
  EXPECT_EQ(record.note(), "well played");
  // The record keeps the merged coins and the booster in separate lists, and the locked grant is
  // in neither.
  ASSERT_EQ(record.resource_grants_size(), 1);
  EXPECT_EQ(record.resource_grants(0).grant_amount(), 500);
  ASSERT_EQ(record.other_grants_size(), 1);
  EXPECT_EQ(record.other_grants(0).grant_type(), game::LeagueBoosterGrant);
  EXPECT_TRUE(bed.Record().has_league_booster());

  // The repeat passes another position and an empty note. It still succeeds with the grants of the
  // first claim, pays nothing more and leaves the recorded note alone.
  const auto again = bed.Execute(ClaimLeagueRewardsCommand::Create(7, 0, "", &grants));
  ASSERT_TRUE(again.successful());
  EXPECT_EQ(Claimed(again), expected);
  EXPECT_EQ(Coins(), 500);
  EXPECT_EQ(bed.Record().league_rewards().at(7).note(), "well played");

  // No grants at all: recorded, so no longer offered.
  ASSERT_TRUE(bed.Execute(ClaimLeagueRewardsCommand::Create(8, 4, "", nullptr)).successful());
  ASSERT_TRUE(bed.Record().league_rewards().contains(8));
  EXPECT_EQ(bed.Record().league_rewards().at(8).resource_grants_size(), 0);
  // Claiming the empty season again also answers with an empty list.
  EXPECT_TRUE(Claimed(bed.Execute(ClaimLeagueRewardsCommand::Create(8, 4, "", nullptr))).empty());
  ServiceLocator::SetLeagueBoosters(nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
