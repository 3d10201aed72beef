/*
 * Checks the tier arithmetic on single achievement records first, then the schedule and membership
 * of achievement groups. The record tests build a state with a given score and tier, run one or
 * two operations on it and read the fields back, mostly against the same three goals. The group
 * tests share a fixture whose cycle is three active days and one day of cooldown; googletest
 * builds it anew for each test, so changes to its group or state do not carry over. Times are
 * fixed UTC values, which keeps results independent of the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/time/TimeZoneInfo.h"
#include "schema/game/progression/AchievementGroupState.h"
#include "schema/game/progression/AchievementState.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeZoneInfo;

const DateTime Noon{2024, 5, 1, 12, 0, 0, DateTimeKind::Utc};
// Absolute mode reads these as thresholds 10, 20 and 30; tier reset from tier 0 reads them as
// running sums 10, 30 and 60. Many expected numbers below depend on both readings, so changing a
// goal means reworking them.
const std::vector<std::int32_t> Goals = {10, 20, 30};

// Sets just these two fields and leaves the rest at the message defaults, so a test that needs
// locks or notification marks adds them itself.
game::AchievementState WithProgress(std::int32_t score, std::int32_t tierIndex) {
  game::AchievementState state;
  state.set_score(score);
  state.set_tier_index(tierIndex);
  return state;
}

// The same score gives different tiers by mode: 30 meets 10 + 20 but not 60 with tier reset, so
// tier 1, while in absolute mode it meets the last goal, so tier 2. A score short of the current
// tier gives the index before it: 15 at tier 1 misses 20 and returns 0. At index 3 no tier is left
// to test, and the last index comes back.
TEST(AchievementStateTest, TheHighestClaimableTierFollowsTheTierMode) {
  struct Case {
    const char* name;
    std::int32_t score;
    std::int32_t tierIndex;
    bool tierReset;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"reset: 25 reaches 10, not 10 + 20", 25, 0, true, 0},
      {"reset: 30 reaches 10 + 20", 30, 0, true, 1},
      {"reset: all 60", 60, 0, true, 2},
      {"reset: from tier 1 counts 20 then 50", 20, 1, true, 1},
      {"absolute: 25 reaches 10 and 20", 25, 0, false, 1},
      {"absolute: 30 reaches all", 30, 0, false, 2},
      {"short of the current tier", 5, 0, false, -1},
      {"short of the current tier later on", 15, 1, false, 0},
      {"complete", 99, 3, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(game::GetMaxClaimableTierIndex(WithProgress(c.score, c.tierIndex), Goals, c.tierReset), c.expected);
  }
}

TEST(AchievementStateTest, ScoresAreCappedAtTheMostTheTiersHold) {
  EXPECT_EQ(game::GetMaxGoalScore(Goals, true), 60);
  EXPECT_EQ(game::GetMaxGoalScore(Goals, false), 30);
  EXPECT_EQ(game::GetMaxGoalScore({}, true), 0);
  game::AchievementState state = WithProgress(50, 0);
  // 50 + 25 is 75, which the cap cuts to 60.
  game::AddAchievementScore(state, 25, 60);
  EXPECT_EQ(state.score(), 60);
  // 60 + INT32_MAX does not fit in 32 bits; the sum has to be taken in 64 bits before the cap
  // applies, or it would overflow.
  game::AddAchievementScore(state, INT32_MAX, INT32_MAX);
  EXPECT_EQ(state.score(), INT32_MAX);
}

TEST(AchievementStateTest, ClaimingWithTierResetCountsFromTheClaim) {
  game::AchievementState state = WithProgress(25, 0);
  EXPECT_TRUE(game::IsAchievementTierClaimable(state, Goals));
  EXPECT_FALSE(game::ClaimAchievementTier(state, 10, 3, true, false));
  EXPECT_EQ(state.score(), 15);
  EXPECT_EQ(state.tier_index(), 1);
  EXPECT_EQ(state.last_claimed_tier_index(), 0);
  EXPECT_FALSE(game::IsAchievementTierClaimable(state, Goals));  // 15 < 20
  // Claims although the check above said no, to reach the floor: 15 - 20 would be -5 and is stored
  // as 0.
  game::ClaimAchievementTier(state, 20, 3, true, false);
  EXPECT_EQ(state.score(), 0);  // not below 0
}

TEST(AchievementStateTest, ClaimingTheLastTierCompletesOrRecycles) {
  game::AchievementState plain = WithProgress(30, 2);
  EXPECT_TRUE(game::ClaimAchievementTier(plain, 30, 3, false, false));
  EXPECT_EQ(plain.tier_index(), 3);
  EXPECT_EQ(plain.score(), 30);
  EXPECT_TRUE(game::IsAchievementComplete(plain, 3));
  // The index is now 3, one past the last goal, so this also covers the bounds check that comes
  // before the goal is read.
  EXPECT_FALSE(game::IsAchievementTierClaimable(plain, Goals));

  game::AchievementState recycled = WithProgress(30, 2);
  EXPECT_TRUE(game::ClaimAchievementTier(recycled, 30, 3, false, true));
  EXPECT_EQ(recycled.tier_index(), 0);
  EXPECT_EQ(recycled.last_claimed_tier_index(), -1);
  EXPECT_EQ(recycled.next_claimable_tier_index(), -1);
  EXPECT_FALSE(game::IsAchievementComplete(recycled, 3));
}

// The score is measured against all goals from the first, whatever the current tier: at tier 1 a
// score of 9 drops to 0 and 25 drops to 20. The tier index must survive, since a score reset takes
// back no claim.
TEST(AchievementStateTest, AScoreResetKeepsTheHighestGoalReached) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{25, 20}, {9, 0}, {30, 30}, {99, 30}, {10, 10}};
  for (const auto& [score, kept] : cases) {
    SCOPED_TRACE(score);
    game::AchievementState state = WithProgress(score, 1);
    game::ResetAchievementScore(state, Goals);
    EXPECT_EQ(state.score(), kept);
    EXPECT_EQ(state.tier_index(), 1);
  }
}

// A default message reads 0 here, which is also the index of the first tier, so a stored record
// needs -1 to say that nothing was notified.
TEST(AchievementStateTest, StoredRecordsStartUnnotifiedUnlikeUnstoredOnes) {
  EXPECT_EQ(game::AchievementState().notif_tier_index(), 0);
  const game::AchievementState stored = game::NewAchievementState(Noon);
  EXPECT_EQ(stored.notif_tier_index(), -1);
  EXPECT_EQ(game::ToDateTime(stored.created_at()), Noon);
  EXPECT_EQ(stored.score(), 0);
}

TEST(AchievementStateTest, AResetStartsOverAndForgetsLockedGoals) {
  game::AchievementState state = WithProgress(40, 2);
  state.set_notif_tier_index(1);
  (*state.mutable_locked_in_tier_goals())[0] = 1;
  game::ResetAchievementState(state);
  EXPECT_EQ(state.score(), 0);
  EXPECT_EQ(state.tier_index(), 0);
  EXPECT_EQ(state.notif_tier_index(), -1);
  EXPECT_EQ(state.last_claimed_tier_index(), -1);
  EXPECT_EQ(state.next_claimable_tier_index(), -1);
  EXPECT_TRUE(state.locked_in_tier_goals().empty());
}

TEST(AchievementStateTest, TheLockedGoalWinsWhileItIsInRange) {
  game::AchievementState state;
  (*state.mutable_locked_in_tier_goals())[0] = 2;
  (*state.mutable_locked_in_tier_goals())[1] = 5;
  // The lock wins even though goal 2 fails its requirements and goal 0 passes.
  EXPECT_EQ(game::GetTierGoalIndex(state, 0, {true, false, false}), 2);
  EXPECT_EQ(game::GetTierGoalIndex(state, 1, {false, true, true}), 1);  // lock out of range
  // Tier 2 has no lock, so the result rests on the requirements alone; with none passing, or no
  // goals at all, it is -1.
  EXPECT_EQ(game::GetTierGoalIndex(state, 2, {false, false}), -1);
  EXPECT_EQ(game::GetTierGoalIndex(state, 2, {}), -1);
}

// In May, Los Angeles is 7 hours behind UTC and Tokyo 9 ahead, so local midnights fall at 07:00
// UTC and at 15:00 UTC of the day before. For 23:30 UTC on 30 April, Tokyo already has 1 May; its
// next midnight begins 2 May there, which is 15:00 UTC on 1 May.
TEST(AchievementStateTest, EndOfDayResetsAtTheLocalMidnightAfterTheLocalDay) {
  const TimeZoneInfo pacific = TimeZoneInfo::FindSystemTimeZoneById("America/Los_Angeles");
  const TimeZoneInfo tokyo = TimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
  struct Case {
    const char* what;
    const TimeZoneInfo* zone;
    DateTime scoredAt;
    int dayOffset;
    DateTime resetAt;
  };
  // The table stores pointers to the zones, so each one is a named local that outlives it.
  const TimeZoneInfo utc = TimeZoneInfo::Utc();
  const Case cases[] = {
      // 02:00 UTC on 1 May is still the evening of 30 April in California.
      {"west, late local evening", &pacific, DateTime(2024, 5, 1, 2, 0, 0, DateTimeKind::Utc), 0,
       DateTime(2024, 5, 1, 7, 0, 0, DateTimeKind::Utc)},
      {"west, two days on", &pacific, DateTime(2024, 5, 1, 2, 0, 0, DateTimeKind::Utc), 2,
       DateTime(2024, 5, 3, 7, 0, 0, DateTimeKind::Utc)},
      {"west, just after local midnight", &pacific, DateTime(2024, 5, 1, 7, 0, 1, DateTimeKind::Utc), 0,
       DateTime(2024, 5, 2, 7, 0, 0, DateTimeKind::Utc)},
      // 23:30 UTC on 30 April is already the morning of 1 May in Tokyo.
      {"east, local morning", &tokyo, DateTime(2024, 4, 30, 23, 30, 0, DateTimeKind::Utc), 0,
       DateTime(2024, 5, 1, 15, 0, 0, DateTimeKind::Utc)},
      {"east, just before local midnight", &tokyo, DateTime(2024, 5, 1, 14, 59, 59, DateTimeKind::Utc), 0,
       DateTime(2024, 5, 1, 15, 0, 0, DateTimeKind::Utc)},
      {"east, two days on", &tokyo, DateTime(2024, 4, 30, 23, 30, 0, DateTimeKind::Utc), 2,
       DateTime(2024, 5, 3, 15, 0, 0, DateTimeKind::Utc)},
      {"utc", &utc, DateTime(2024, 5, 1, 2, 0, 0, DateTimeKind::Utc), 0, DateTime(2024, 5, 2, DateTimeKind::Utc)},
  };
  for (const auto& c : cases) {
    const DateTime resetAt = game::GetEndOfDayResetTime(c.scoredAt, c.dayOffset, *c.zone);
    EXPECT_EQ(resetAt, c.resetAt) << c.what;
    EXPECT_GT(resetAt, c.scoredAt) << c.what << ": a new score is never due at once";
  }
}

TEST(AchievementStateTest, AnExtensionReplacesTheSeasonalEnd) {
  game::AchievementState state;
  EXPECT_EQ(game::GetSeasonalAchievementEnd(Noon, 3600, nullptr), Noon.AddSeconds(3600));
  *state.mutable_seasonal_extended_end_timestamp() = game::ToTimestamp(Noon.AddDays(2));
  // The extended end is already stored, but without the flag the end stays one hour after the
  // start.
  EXPECT_EQ(game::GetSeasonalAchievementEnd(Noon, 3600, &state), Noon.AddSeconds(3600));
  state.set_seasonal_did_extend(true);
  EXPECT_EQ(game::GetSeasonalAchievementEnd(Noon, 3600, &state), Noon.AddDays(2));
}

// The cycle lasts four days: three day-long sets, then a day of cooldown. Tests adjust the group
// before calling At, which reads its current settings on each call.
class AchievementGroupTest : public ::testing::Test {
 protected:
  AchievementGroupTest() {
    group.set_group_duration(3 * Day);
    group.set_group_cooldown(Day);
    group.set_achievement_duration(Day);
  }
  std::optional<game::AchievementGroupSchedule> At(DateTime now) const {
    return game::GetAchievementGroupSchedule(group, Start, now);
  }

  static constexpr int Day = 86400;
  const DateTime Start{2024, 1, 1, DateTimeKind::Utc};
  game::AchievementGroupComponent group;
  game::AchievementGroupState state;
};

// The end of the active part still belongs to it: at exactly day 3 there is no cooldown and the
// refresh is due at day 4 plus a second, while one second later the cooldown has begun and ends at
// day 4 sharp. Refreshes during the active part fall one second after a set's boundary, so 5 hours
// in gives day 1 plus a second.
TEST_F(AchievementGroupTest, TheScheduleAlternatesSetsAndCooldowns) {
  struct Case {
    const char* name;
    DateTime now;
    bool cooldown;
    DateTime refreshAt;
  };
  const DateTime cycle2 = Start.AddDays(4);
  const Case cases[] = {
      {"first set", Start.AddHours(5), false, Start.AddDays(1).AddSeconds(1)},
      {"second set", Start.AddDays(1).AddHours(1), false, Start.AddDays(2).AddSeconds(1)},
      {"exactly at the end of the active part", Start.AddDays(3), false, Start.AddDays(4).AddSeconds(1)},
      {"just after it", Start.AddDays(3).AddSeconds(1), true, cycle2},
      {"next cycle", cycle2.AddHours(2), false, cycle2.AddDays(1).AddSeconds(1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto schedule = At(c.now);
    ASSERT_TRUE(schedule.has_value());
    EXPECT_EQ(schedule->InCooldown, c.cooldown);
    EXPECT_EQ(schedule->RefreshAt, c.refreshAt);
  }
}

TEST_F(AchievementGroupTest, GroupsWithoutAnActivePartAreLeftAlone) {
  group.set_group_duration(0);
  EXPECT_FALSE(At(Start).has_value());
  group.set_group_duration(Day);
  // The cooldown cancels the duration, leaving a cycle of zero length, which must also give no
  // schedule.
  group.set_group_cooldown(-Day);
  EXPECT_FALSE(At(Start).has_value());
  group.set_group_cooldown(0);
  group.set_achievement_duration(0);  // one set per active part
  EXPECT_EQ(At(Start.AddHours(3))->RefreshAt, Start.AddDays(1).AddSeconds(1));
}

TEST_F(AchievementGroupTest, RefreshesWaitForTheirTimeAndForAnUnclaimedCompleteSet) {
  EXPECT_TRUE(game::IsAchievementGroupRefreshDue(nullptr, group, false, Start));
  *state.mutable_refresh_timestamp() = game::ToTimestamp(Start.AddDays(1));
  // One tick early is not yet due; the refresh time itself is.
  EXPECT_FALSE(game::IsAchievementGroupRefreshDue(&state, group, false, Start.AddDays(1).AddTicks(-1)));
  EXPECT_TRUE(game::IsAchievementGroupRefreshDue(&state, group, false, Start.AddDays(1)));
  group.set_skip_refresh_if_claimable(true);
  // The time has come, but with the skip setting a complete set whose reward is unclaimed holds
  // the refresh back. Claiming the reward releases it.
  EXPECT_FALSE(game::IsAchievementGroupRefreshDue(&state, group, true, Start.AddDays(1)));
  state.set_group_reward_claimed(true);
  EXPECT_TRUE(game::IsAchievementGroupRefreshDue(&state, group, true, Start.AddDays(1)));
}

// The counter is 0 for an achievement in the latest pick and grows by one with each activation
// that leaves it out. 101 is picked first and then missed twice, giving 2; 102 is picked twice and
// missed once, giving 1. Activation also clears the old single active id and the claimed mark.
TEST_F(AchievementGroupTest, ActivationsCountHowLongAgoEachAchievementWasPicked) {
  state.set_active_achievement_etid(5);
  state.set_group_reward_claimed(true);
  const std::vector<std::int32_t> first = {101, 102};
  const std::vector<std::int32_t> second = {103, 102};
  const std::vector<std::int32_t> third = {103, 104};
  game::ActivateAchievementGroup(state, first, Start.AddDays(1));
  EXPECT_EQ(state.active_achievement_etid(), 0);
  EXPECT_FALSE(state.group_reward_claimed());
  game::ActivateAchievementGroup(state, second, Start.AddDays(2));
  game::ActivateAchievementGroup(state, third, Start.AddDays(3));
  EXPECT_EQ(std::vector<std::int32_t>(state.active_achievement_etids().begin(), state.active_achievement_etids().end()),
            third);
  EXPECT_EQ(state.last_seen_counter().at(101), 2);
  EXPECT_EQ(state.last_seen_counter().at(102), 1);
  EXPECT_EQ(state.last_seen_counter().at(103), 0);
  EXPECT_EQ(state.last_seen_counter().at(104), 0);
  EXPECT_EQ(game::ToDateTime(state.refresh_timestamp()), Start.AddDays(3));

  // Clearing empties the active list but keeps the counters, so the history of earlier picks is
  // still there afterwards.
  game::ClearAchievementGroup(state, Start.AddDays(4));
  EXPECT_TRUE(state.active_achievement_etids().empty());
  EXPECT_EQ(state.last_seen_counter().at(101), 2);
}

// 7 takes the slot of 2. 9 is not in the group and frees no slot, so 8 and 6 go to the end, giving
// 1, 7, 3, 8, 6.
TEST_F(AchievementGroupTest, ReplacementsTakeThePlaceOfTheRemovedAtTheSamePosition) {
  const std::vector<std::int32_t> picked = {1, 2, 3};
  game::ActivateAchievementGroup(state, picked, Start);
  const std::vector<std::int32_t> remove = {2, 9};
  const std::vector<std::int32_t> add = {7, 8, 6};
  game::ReplaceAchievementsInGroup(state, remove, add);
  EXPECT_EQ(std::vector<std::int32_t>(state.active_achievement_etids().begin(), state.active_achievement_etids().end()),
            (std::vector<std::int32_t>{1, 7, 3, 8, 6}));
  EXPECT_EQ(state.last_seen_counter().at(7), 0);
  EXPECT_EQ(state.last_seen_counter().at(2), 1);
  // An id to remove gets a counter even if it was not active. The kept 1 also rises to 1, as a
  // replacement ages what it does not add.
  EXPECT_EQ(state.last_seen_counter().at(9), 1);
  EXPECT_EQ(state.last_seen_counter().at(1), 1);

  const std::vector<std::int32_t> removeOnly = {3};
  // With nothing to add, the gap closes and the others keep their order.
  game::ReplaceAchievementsInGroup(state, removeOnly, {});
  EXPECT_EQ(std::vector<std::int32_t>(state.active_achievement_etids().begin(), state.active_achievement_etids().end()),
            (std::vector<std::int32_t>{1, 7, 8, 6}));
}

}  // namespace
