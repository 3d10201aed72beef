/*
 * Tests the ad ladder's claims and the choice among ad tuning alternatives. The ladder tests build
 * a tuning and a saved run from plain seconds, then ask for a claim at a chosen time, mostly right
 * at the run's end. The tuning tests add entries step by step and flip a fake requirement, to show
 * which entry wins and when none does.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <google/protobuf/util/time_util.h>

#include "schema/game/ads/AdLadderComponent.h"
#include "schema/game/ads/AdTuningOption.h"
#include "schema/game/ads/AdTuningSecondsRequirements.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

using google::protobuf::Timestamp;
using google::protobuf::util::TimeUtil;

Timestamp At(long long seconds) { return TimeUtil::SecondsToTimestamp(seconds); }

// One tier is added per flag, so the list's length is the number of tiers and an empty list gives
// a ladder without any.
AdLadderComponent Ladder(std::vector<bool> freeTiers, long long durationSeconds) {
  AdLadderComponent ladder;
  for (bool free : freeTiers) ladder.add_tiers()->set_isfree(free);
  ladder.set_duration_seconds(durationSeconds);
  return ladder;
}

AdLadderState RunFrom(long long beganAt, int currentTier) {
  AdLadderState state;
  *state.mutable_begin_claim_time() = At(beganAt);
  state.set_current_tier(currentTier);
  return state;
}

// The run begins at 1000 and lasts 3600 s, so 4599 is inside it and 4600 is not. The saved tier
// counts only inside: at 4600 a stored tier 3 is ignored and the claim goes back to tier 0.
TEST(AdLadderComponentTest, ClaimsWalkTheTiersWithinARunAndRestartAfterIt) {
  const AdLadderComponent ladder = Ladder({false, false, true}, 3600);
  struct Case {
    std::optional<AdLadderState> state;
    long long now;
    std::optional<int> tier;
    bool startsNewRun;
  };
  const std::vector<Case> cases = {
      {std::nullopt, 1000, 0, true},  // first claim ever
      {RunFrom(1000, 1), 2000, 1, false},
      {RunFrom(1000, 2), 4599, 2, false},             // last second of the run
      {RunFrom(1000, 3), 4599, std::nullopt, false},  // every tier claimed: out of rewards until the run ends
      {RunFrom(1000, 3), 4600, 0, true},              // the run has ended: a new run at tier 0
      {RunFrom(1000, 1), 90000, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // The pointer refers into the case itself, which outlives the calls; an empty optional becomes
    // the null state of a player who has not claimed yet.
    const AdLadderState* state = c.state ? &*c.state : nullptr;
    const auto claim = PlanAdLadderClaim(ladder, state, At(c.now));
    // Presence is compared first and must match, because the lines below read both optionals.
    ASSERT_EQ(claim.has_value(), c.tier.has_value());
    if (!claim) continue;
    EXPECT_EQ(claim->tierIndex, *c.tier);
    EXPECT_EQ(claim->startsNewRun, c.startsNewRun);
    // The tier shown as next has to agree with the tier that a claim takes.
    EXPECT_EQ(GetNextAdLadderTierIndex(ladder, state, At(c.now)), *c.tier);
  }
}

TEST(AdLadderComponentTest, EdgeLadders) {
  EXPECT_FALSE(PlanAdLadderClaim(Ladder({}, 3600), nullptr, At(0)));  // no tiers: always out of rewards
  // With a duration of 0 the end equals the start, 1000, and `now` must be less than the end to be
  // in the run. The stored tier 1 is therefore not used.
  const AdLadderState justClaimed = RunFrom(1000, 1);
  const auto claim = PlanAdLadderClaim(Ladder({false, false}, 0), &justClaimed, At(1000));
  ASSERT_TRUE(claim);  // a run of 0 s is over at once, so only tier 0 is ever granted
  EXPECT_EQ(claim->tierIndex, 0);
  EXPECT_TRUE(claim->startsNewRun);
}

TEST(AdLadderComponentTest, FreeRewardNeedsTheFeatureAndAFreeNextTier) {
  const AdLadderComponent freeFirst = Ladder({true, false}, 3600);
  // The next tier of this run is 1, which is not free. Its end is 1000 + 3600 = 4600, where the
  // free tier 0 comes round again.
  const AdLadderState midRun = RunFrom(1000, 1);
  EXPECT_TRUE(IsAdLadderFreeRewardAvailable(freeFirst, nullptr, At(0), true));
  EXPECT_FALSE(IsAdLadderFreeRewardAvailable(freeFirst, nullptr, At(0), false));
  EXPECT_FALSE(IsAdLadderFreeRewardAvailable(freeFirst, &midRun, At(2000), true));
  EXPECT_TRUE(IsAdLadderFreeRewardAvailable(freeFirst, &midRun, At(4600), true));  // run over: tier 0 again
  // Tier 2 is past the two configured tiers, so the answer must be false without reading the list
  // out of range.
  const AdLadderState done = RunFrom(1000, 2);
  EXPECT_FALSE(IsAdLadderFreeRewardAvailable(freeFirst, &done, At(2000), true));
  EXPECT_FALSE(IsAdLadderFreeRewardAvailable(Ladder({}, 3600), nullptr, At(0), true));
}

TEST(AdLadderComponentTest, RunEndHoursAndVideoReward) {
  // 5400 s is an hour and a half, reported as 1 whole hour, while the run's end keeps the full
  // length: 1000 + 5400 = 6400.
  const AdLadderComponent ladder = Ladder({false}, 5400);
  EXPECT_EQ(GetAdLadderHourAmount(ladder), 1);
  EXPECT_FALSE(GetAdLadderRunEnd(ladder, nullptr));
  const AdLadderState state = RunFrom(1000, 0);
  EXPECT_EQ(*GetAdLadderRunEnd(ladder, &state), At(6400));

  AdLadderTier tier;
  EXPECT_EQ(GetAdLadderVideoRewardGrant(tier), nullptr);
  Grant& coins = *tier.add_grants();
  coins.set_grant_type(ResourceGrant);
  coins.set_grant_amount(10);
  Grant& gems = *tier.add_grants();
  gems.set_grant_type(ResourceGrant);
  gems.set_grant_amount(2);
  // A grant of another type at the end must not displace the gems, the last resource grant.
  tier.add_grants()->set_grant_type(TileStyleGrant);
  // Comparing addresses proves that the tier's own entry is returned. Adding to a repeated message
  // field leaves earlier elements where they are, so the reference is still good.
  EXPECT_EQ(GetAdLadderVideoRewardGrant(tier), &gems);
}

// Both lookups return a pointer into the tuning, or null when nothing passes. The options carry no
// requirements here, so both pass and order decides.
TEST(AdTuningTest, FirstPassingAlternativeAndOptionOrNone) {
  AdTuningComponent tuning;
  FakeRequirementManager check;
  EXPECT_EQ(GetAltSeconds(tuning, check), nullptr);
  EXPECT_EQ(GetTuningOption(tuning, check), nullptr);

  AdTuningSecondsRequirements& gated = *tuning.add_alt_seconds();
  *gated.mutable_requirements() = FakeRequirementManager::With({"new_player"});
  AdTuningOption& first = *tuning.add_tuning_options();
  first.set_seconds_between_force(60);
  tuning.add_tuning_options()->set_seconds_between_force(30);
  EXPECT_EQ(GetAltSeconds(tuning, check), &gated);
  EXPECT_EQ(GetTuningOption(tuning, check), &first);  // of two passing options only the first counts
  check.Fail("new_player");
  EXPECT_EQ(GetAltSeconds(tuning, check), nullptr);  // all fail: the component's own values apply
}

// The shorter spacing of 20 replaces 90 once the turn counter reaches 3, the threshold itself
// included. A zero in either the threshold or the spacing keeps 90.
TEST(AdTuningTest, AfterTurnsSpacingNeedsBothValues) {
  struct Case {
    int afterTurns, afterSeconds, turnCounter, spacing;
  };
  const std::vector<Case> cases = {
      {3, 20, 2, 90}, {3, 20, 3, 20}, {3, 20, 10, 20}, {3, 0, 5, 90},  // a spacing of 0 never changes anything
      {0, 20, 5, 90},
  };
  for (const Case& c : cases) {
    AdTuningSecondsRequirements alt;
    alt.set_seconds_between_force(90);
    alt.set_after_turns_number(c.afterTurns);
    alt.set_after_turns_seconds_between_force(c.afterSeconds);
    EXPECT_EQ(GetSecondsBetweenForce(alt, c.turnCounter), c.spacing) << c.afterTurns << " " << c.turnCounter;
  }
}

}  // namespace
}  // namespace game
