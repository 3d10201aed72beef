/*
 * Tests planning a league booster activation, from tier choice and payment to the order of errors,
 * and the values the dialog shows. The fixture holds a three-tier booster feature and a fake
 * requirement check, and its helpers fix the current time at second 1000. One test also applies
 * its plan with ActivateLeagueBooster, to see the new expiration.
 */
#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "schema/game/competitions/LeagueBoosterComponent.h"
#include "schema/game/competitions/LeagueBoosterState.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;

DateTime At(long long seconds) { return Vevidu::Common::DateTimeExtensions::FromUnixTime(seconds); }

class LeagueBoosterTest : public ::testing::Test {
 protected:
  LeagueBoosterTest() {
    ComponentSet& components = *feature.mutable_components();
    *components.mutable_feature()->mutable_requirements()->mutable_unlock() = FakeRequirementManager::With({"leagues"});
    // Duration, percentage, cost and video permission vary along the ladder, so a wrong tier shows
    // in the results. Only tier 0 can be activated by a video.
    for (const auto& [seconds, percent, rv, cost] : std::vector<std::tuple<int, int, bool, int>>{
             {1800, 10, true, 20}, {3600, 25, false, 50}, {7200, 50, false, 90}}) {
      LeagueBooster& tier = *components.mutable_league_booster()->add_tiers();
      tier.set_duration_seconds(seconds);
      tier.set_multiplier_percent(percent);
      tier.set_can_activate_rv(rv);
      tier.set_coin_cost(cost);
    }
  }

  const LeagueBoosterComponent& Booster() const { return feature.components().league_booster(); }

  LeagueBoosterState Running(int tier, long long until) {
    LeagueBoosterState state;
    state.set_active_tier_index(tier);
    *state.mutable_expiration() = ToTimestamp(At(until));
    return state;
  }

  std::variant<LeagueBoosterActivation, std::string> Activate(const LeagueBoosterState* state,
                                                              LeagueBoosterRequest request, int coins = 1000) {
    // The clock stands at 1000, so a booster running until 1500 is active, while one that ends at
    // exactly 1000 has already run out.
    return PlanLeagueBoosterActivation(feature, state, At(1000), request, check, coins);
  }

  EntityTemplate feature;
  FakeRequirementManager check;
};

TEST_F(LeagueBoosterTest, AutomaticTierStepsUpWhileRunning) {
  struct Case {
    const char* name;
    std::optional<LeagueBoosterState> state;
    int tier, cost;
  };
  const std::vector<Case> cases = {
      {"nothing running", std::nullopt, 0, 20},
      {"tier 0 running", Running(0, 1500), 1, 50},
      {"last tier running: again, paid again", Running(2, 1500), 2, 90},
      {"ran out", Running(1, 1000), 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty request leaves the explicit tier at 0, which asks for the automatic one, and the
    // duration at 0, which keeps the tier's own.
    const auto result = Activate(c.state ? &*c.state : nullptr, {});
    ASSERT_TRUE(std::holds_alternative<LeagueBoosterActivation>(result));
    const auto& activation = std::get<LeagueBoosterActivation>(result);
    EXPECT_EQ(activation.tierIndex, c.tier);
    EXPECT_EQ(activation.coinCost, c.cost);
    EXPECT_EQ(activation.durationSeconds, 0);
  }
}

TEST_F(LeagueBoosterTest, GrantsActivateForFreeAndNeverLowerARunningTier) {
  Grant grant;
  grant.set_grant_type(LeagueBoosterGrant);
  grant.set_grant_amount(2);
  grant.set_expiring_seconds(600);
  LeagueBoosterState high = Running(2, 1500);
  // Amount 2 means index 1, but tier 2 is running and is kept. Holding 0 coins shows that a grant
  // needs none. If the plan had failed, std::get would throw and fail the test.
  auto activation = std::get<LeagueBoosterActivation>(Activate(&high, GetLeagueBoosterGrantRequest(grant), 0));
  EXPECT_EQ(activation.tierIndex, 2);
  EXPECT_EQ(activation.coinCost, 0);
  ActivateLeagueBooster(high, Booster(), activation.tierIndex, At(1000), activation.durationSeconds);
  EXPECT_EQ(ToDateTime(high.expiration()), At(1600));  // set again from now, not added

  activation = std::get<LeagueBoosterActivation>(Activate(nullptr, GetLeagueBoosterGrantRequest(grant), 0));
  EXPECT_EQ(activation.tierIndex, 1);

  grant.set_grant_amount(4);  // past the ladder: refused, not taken as the last tier
  EXPECT_EQ(std::get<std::string>(Activate(nullptr, GetLeagueBoosterGrantRequest(grant))),
            "cannot activate league booster, tier index out of bounds");
}

TEST_F(LeagueBoosterTest, PaymentAndFailures) {
  // Tier 0 costs 20, so 19 coins fall one short; the next line gets the same tier for a video with
  // no coins at all.
  EXPECT_EQ(std::get<std::string>(Activate(nullptr, {}, 19)), "cannot activate league booster tier 0 not enough coins");
  EXPECT_EQ(std::get<LeagueBoosterActivation>(Activate(nullptr, {.watchedVideo = true}, 0)).coinCost, 0);
  const LeagueBoosterState first = Running(0, 1500);
  EXPECT_EQ(std::get<std::string>(Activate(&first, {.watchedVideo = true}, 0)),
            "cannot activate league booster tier 1 not enough coins");  // tier 1 takes no video

  // This failure stays set while the parts of the feature are removed one by one. Each new error
  // therefore shows its check comes before the earlier ones: first the feature, then the tuning,
  // then the unlock.
  check.Fail("leagues");
  EXPECT_EQ(std::get<std::string>(Activate(nullptr, {})), "cannot activate league booster, feature not unlocked");
  feature.mutable_components()->clear_league_booster();
  EXPECT_EQ(std::get<std::string>(Activate(nullptr, {})), "cannot activate league booster, no tuning");
  feature.mutable_components()->clear_feature();
  EXPECT_EQ(std::get<std::string>(Activate(nullptr, {})), "cannot activate league booster, not a feature");

  EntityTemplate empty;
  // Calling the mutable accessors makes both components present though empty. No unlock
  // requirement is left to fail, so the plan gets as far as the tier, where index 0 is out of
  // bounds for a ladder of none.
  empty.mutable_components()->mutable_feature();
  empty.mutable_components()->mutable_league_booster();
  EXPECT_EQ(std::get<std::string>(PlanLeagueBoosterActivation(empty, nullptr, At(0), {}, check, 0)),
            "cannot activate league booster, tier index out of bounds");
}

TEST_F(LeagueBoosterTest, DialogRowsDurationsAndNames) {
  using S = LeagueBoosterTierState;
  EXPECT_EQ(GetLeagueBoosterTierStates(Booster(), nullptr, At(1000)), (std::vector<S>{S::Buy, S::Lock, S::Lock}));
  const LeagueBoosterState second = Running(1, 1500);
  EXPECT_EQ(GetLeagueBoosterTierStates(Booster(), &second, At(1000)), (std::vector<S>{S::Inactive, S::Active, S::Buy}));
  // At its exact end the booster no longer counts as running, and the rows return to those of a
  // player without one.
  EXPECT_EQ(GetLeagueBoosterTierStates(Booster(), &second, At(1500)), (std::vector<S>{S::Buy, S::Lock, S::Lock}));

  EXPECT_EQ(GetLockedTierBoostPercent(Booster(), 0), 0);
  // Row 2 shows the 25 percent of tier 1, not its own 50.
  EXPECT_EQ(GetLockedTierBoostPercent(Booster(), 2), 25);

  struct Case {
    int seconds, amount;
    const char* unit;
  };
  // The cases sit on both sides of each change: 3599 seconds is still 59 minutes, and 7199 is
  // still a single hour.
  for (const Case& c : std::vector<Case>{
           {1800, 30, "minutes"}, {3599, 59, "minutes"}, {3600, 1, "hour"}, {7199, 1, "hour"}, {7200, 2, "hours"}}) {
    LeagueBooster tier;
    tier.set_duration_seconds(c.seconds);
    const LeagueBoosterDuration duration = GetLeagueBoosterDuration(tier);
    EXPECT_EQ(duration.amount, c.amount) << c.seconds;
    EXPECT_EQ(duration.unitKey, c.unit) << c.seconds;
  }
  EXPECT_EQ(GetLeagueBoosterRewardName(Booster().tiers(2)), "league_boost_50_pct");
}

}  // namespace
}  // namespace game
