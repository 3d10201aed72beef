/*
 * Checks the group rules against a small cycle whose times can be worked out by hand as seconds
 * after Midnight. Group and StateUntil build the inputs, fixed completion callbacks stand for the
 * player's progress, and a scripted roll makes the random picks repeatable. The scripted roll also
 * records the size of each pool, which shows who was still a candidate and not just who won. Tests
 * that depend on local time pin the zone first, so they do not vary with the machine.
 */
#include <gtest/gtest.h>
#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/progression/AchievementGroupComponent.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeExtensions;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeZoneInfo;

constexpr std::int64_t Day = 86400;
constexpr std::int64_t Midnight = 1704067200;  // 2024-01-01 00:00 UTC

DateTime At(std::int64_t unixSeconds) { return DateTimeExtensions::FromUnixTime(unixSeconds); }

// Sets the process-wide local zone for a scope and resets it on every way out, including a failed
// ASSERT. It has to be a named variable: a bare temporary would reset the zone at the end of its
// own statement.
class ZonePin {
 public:
  explicit ZonePin(std::string_view id) { TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById(id)); }
  ~ZonePin() { TimeZoneInfo::ResetLocal(); }
};

// All lengths are in seconds. The number of achievements stays unset, which the code under test
// treats as one pick.
AchievementGroupComponent Group(int duration, int cooldown, int slot, std::int64_t start = Midnight) {
  AchievementGroupComponent group;
  group.set_start_timestamp(start);
  group.set_group_duration(duration);
  group.set_group_cooldown(cooldown);
  group.set_achievement_duration(slot);
  return group;
}

// The reward starts unclaimed and the last-seen counters empty, so no member counts as recent
// unless a test adds counters.
AchievementGroupState StateUntil(std::int64_t refresh, std::vector<int> active = {}) {
  AchievementGroupState state;
  state.mutable_refresh_timestamp()->set_seconds(refresh);
  for (int etid : active) state.add_active_achievement_etids(etid);
  return state;
}

const AchievementCompletion NoneComplete = [](std::int32_t) { return false; };
const AchievementCompletion AllComplete = [](std::int32_t) { return true; };

TEST(AchievementGroupScheduleTest, AltStartTimeReplacesTheTimestamp) {
  // The timestamp 12345 is far from the 2024 date set below, so the result shows which of the two
  // sources was used.
  AchievementGroupComponent group = Group(3600, 0, 3600, 12345);
  EXPECT_EQ(GetGroupStartTime(group), At(12345));
  // A reference into `group`: merely obtaining it marks the alternative start as set, and later
  // edits through `date` change the group itself.
  Date& date = *group.mutable_alt_start_time();
  date.set_year(2024);
  date.set_month(1);
  date.set_day(1);
  date.set_hour(6);
  EXPECT_EQ(GetGroupStartTime(group), At(Midnight + std::int64_t{6} * 3600));
  const ZonePin pin("Asia/Tokyo");
  // The same fields are now read as wall time in the pinned zone, moving the start nine hours
  // earlier than the UTC reading.
  date.set_type(DateType_Local);
  EXPECT_EQ(GetGroupStartTime(group),
            At(Midnight - std::int64_t{3} * 3600));  // 06:00 in Tokyo is 21:00 UTC the day before
}

TEST(AchievementGroupRefreshTest, RefreshDecisions) {
  FakeRequirementManager check;
  const AchievementGroupComponent daily = Group(86400, 0, 86400);
  // A cycle of 5400 seconds: slots start at 0, 1200 and 2400, and the cooldown runs from 3600 to
  // 5400.
  const AchievementGroupComponent hourly = Group(3600, 1800, 1200);
  const AchievementGroupState waiting = StateUntil(Midnight + Day + 1, {7});
  const AchievementGroupState due = StateUntil(Midnight + 1, {7});
  // Holds a reference and a pointer to the locals above, so those must outlive the table.
  struct Case {
    const char* name;
    const AchievementGroupComponent& group;
    const AchievementGroupState* state;
    std::int64_t now;
    AchievementGroupRefreshAction action;
    std::int64_t refresh;
  };
  // The daily rows stand one second apart around the stored refresh time, Midnight + Day + 1: the
  // first is still early, the second is due. At 1300 the hourly group is in the slot from 1200 to
  // 2400, hence a refresh at 2401; a cooldown ends at 5400 without the extra second.
  const std::vector<Case> cases = {
      {"first activation", daily, nullptr, Midnight + 1, AchievementGroupRefreshAction::Activate, Midnight + Day + 1},
      {"not yet due", daily, &waiting, Midnight + Day, AchievementGroupRefreshAction::None, 0},
      {"due", daily, &waiting, Midnight + Day + 1, AchievementGroupRefreshAction::Activate, Midnight + 2 * Day + 1},
      {"cooldown clears until the next cycle", hourly, &due, Midnight + 4000, AchievementGroupRefreshAction::Clear,
       Midnight + 5400},
      {"a new slot", hourly, &due, Midnight + 1300, AchievementGroupRefreshAction::Activate, Midnight + 2401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AchievementGroupRefresh refresh =
        PlanAchievementGroupRefresh(c.group, c.state, At(c.now), check, NoneComplete);
    EXPECT_EQ(refresh.action, c.action);
    // With None the refresh time is never filled in, so there is nothing to compare.
    if (c.action != AchievementGroupRefreshAction::None) {
      EXPECT_EQ(refresh.refreshAt, At(c.refresh));
    }
  }
  EXPECT_EQ(PlanAchievementGroupRefresh(daily, nullptr, At(Midnight), check, NoneComplete).picks, 1);  // 0 means 1
  // Zero durations give no schedule, so nothing happens even though there is no state yet.
  EXPECT_EQ(PlanAchievementGroupRefresh(Group(0, 0, 0), nullptr, At(Midnight), check, NoneComplete).action,
            AchievementGroupRefreshAction::None);

  AchievementGroupComponent gated = daily;
  *gated.mutable_requirements() = FakeRequirementManager::With({"level5"});
  check.Fail("level5");
  // The state is also past its refresh time, which shows that failing requirements win over a due
  // activation.
  EXPECT_EQ(PlanAchievementGroupRefresh(gated, &due, At(Midnight + 2), check, NoneComplete).action,
            AchievementGroupRefreshAction::RemoveState);
  EXPECT_EQ(PlanAchievementGroupRefresh(gated, nullptr, At(Midnight + 2), check, NoneComplete).action,
            AchievementGroupRefreshAction::None);
}

TEST(AchievementGroupRefreshTest, SkipRefreshWaitsForTheGroupRewardClaim) {
  FakeRequirementManager check;
  AchievementGroupComponent group = Group(3600, 1800, 1200);
  group.set_skip_refresh_if_claimable(true);
  AchievementGroupState state = StateUntil(Midnight + 1201, {7, 8});
  // Past the stored refresh at 1201 and inside the second slot, so only an unclaimed reward can
  // hold the activation back.
  const DateTime later = At(Midnight + 2000);
  EXPECT_EQ(PlanAchievementGroupRefresh(group, &state, later, check, AllComplete).action,
            AchievementGroupRefreshAction::None);
  EXPECT_EQ(PlanAchievementGroupRefresh(group, &state, later, check, NoneComplete).action,
            AchievementGroupRefreshAction::Activate);
  // Once claimed, the complete set no longer blocks the refresh.
  state.set_group_reward_claimed(true);
  EXPECT_EQ(PlanAchievementGroupRefresh(group, &state, later, check, AllComplete).action,
            AchievementGroupRefreshAction::Activate);

  // Cleared by the cooldown with the reward unclaimed: the empty set holds back neither
  // the next cycle nor pays the reward.
  AchievementGroupState cleared = StateUntil(Midnight + 5400);
  EXPECT_EQ(PlanAchievementGroupRefresh(group, &cleared, At(Midnight + 5400), check, AllComplete).action,
            AchievementGroupRefreshAction::Activate);
  EXPECT_EQ(CheckGroupRewardClaim(&group, &cleared, AllComplete), "achievement in group not complete")
      << "a cleared set pays nothing";
}

class AchievementGroupPickTest : public ::testing::Test {
 protected:
  // Each member gets a requirement subject of its own, member1 to member4, so a test can rule out
  // one by name.
  AchievementGroupPickTest() {
    for (int etid : {1, 2, 3, 4}) {
      components.emplace_back();
      components.back().mutable_requirements()->Add()->set_check_subject("member" + std::to_string(etid));
    }
    // Pointers are taken only after `components` is full, because growing the vector could move
    // its elements. Tests may still edit a component in place and the member sees it.
    for (int i = 0; i < 4; ++i) members.push_back({i + 1, &components[i]});
  }

  // Answers draws from a script and records the pool sizes asked for.
  RollExclusive Roll() {
    return [this](std::int32_t min, std::int32_t max) {
      // The lower bound is always 0 in the code under test, so the difference is the pool size. An
      // exhausted script answers 0, the first candidate.
      asked.push_back(max - min);
      const int answer = answers.empty() ? 0 : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return answer;
    };
  }

  std::vector<AchievementComponent> components;
  std::vector<AchievementGroupMember> members;
  FakeRequirementManager check;
  std::vector<int> answers;
  std::vector<int> asked;
};

TEST_F(AchievementGroupPickTest, PicksSkipFailingActiveAndAlreadyPickedMembers) {
  AchievementGroupComponent group = Group(86400, 0, 86400);
  group.set_num_achievements(3);
  check.Fail("member2");
  const AchievementGroupState state = StateUntil(0, {1});
  // Member 1 is active and member 2 fails, leaving 3 and 4. Index 1 takes 4, index 0 then takes 3,
  // and the third pick finds nobody, so two come back instead of three.
  answers = {1, 0};
  EXPECT_EQ(PickGroupAchievements(group, members, &state, check, Roll()), (std::vector<int>{4, 3}));
  EXPECT_EQ(asked, (std::vector<int>{2, 1}));  // members 3 and 4, then 3 alone

  group.set_allow_repeats(true);
  // Member 1 may now return, so the pools are {1, 3, 4}, {3, 4} and {4}, and index 0 takes them in
  // order.
  answers = {0, 0, 0};
  asked.clear();
  EXPECT_EQ(PickGroupAchievements(group, members, &state, check, Roll()), (std::vector<int>{1, 3, 4}));
}

TEST_F(AchievementGroupPickTest, ExhaustedPoolLogsAndPicksNothing) {
  AchievementGroupComponent group = Group(86400, 0, 86400);
  group.set_num_achievements(4);
  const AchievementGroupState state = StateUntil(0, {1, 2, 3, 4});
  Engine::TestLogSink log;
  EXPECT_TRUE(PickGroupAchievements(group, members, &state, check, Roll()).empty());
  // One error although four picks were wanted, because the loop stops at the first failure. No
  // roll is made on an empty pool.
  EXPECT_EQ(log.Matching("No valid achievements to pick from").size(), 1u);
  EXPECT_TRUE(asked.empty());
}

TEST_F(AchievementGroupPickTest, RecentPicksAreTakenOnlyWhenNothingElseIsLeft) {
  AchievementGroupComponent group = Group(86400, 0, 86400);
  group.set_min_repeat_count(2);
  group.set_allow_repeats(true);
  AchievementGroupState state;
  (*state.mutable_last_seen_counter())[1] = 0;
  (*state.mutable_last_seen_counter())[2] = 1;
  (*state.mutable_last_seen_counter())[3] = 2;
  // With a minimum of 2, counters 0 and 1 make members 1 and 2 recent. Member 3 has reached 2 and
  // member 4 has no counter, so index 1 of {3, 4} is 4.
  answers = {1};
  EXPECT_EQ(PickGroupAchievements(group, members, &state, check, Roll()), (std::vector<int>{4}));
  EXPECT_EQ(asked, (std::vector<int>{2}));  // 3 and 4 only

  check.Fail("member3");
  check.Fail("member4");
  asked.clear();
  // Only the recent members 1 and 2 remain, so the pool falls back to both and index 1 is member
  // 2.
  answers = {1};
  EXPECT_EQ(PickGroupAchievements(group, members, &state, check, Roll()), (std::vector<int>{2}));
  EXPECT_EQ(asked, (std::vector<int>{2}));  // every candidate recent: all of them
}

TEST_F(AchievementGroupPickTest, RequiredMemberIsTheFirstPickOfEverySlot) {
  AchievementGroupComponent group = Group(86400, 0, 86400);
  group.set_allow_repeats(true);
  group.set_num_achievements(2);
  // Index 2 is member 3. It is also active in the state below, so it is a candidate only because
  // repeats are allowed.
  components[2].set_required_in_group(true);
  const AchievementGroupState state = StateUntil(0, {3});
  answers = {0};
  EXPECT_EQ(PickGroupAchievements(group, members, &state, check, Roll()), (std::vector<int>{3, 1}));
  // The required pick used no roll. The single roll is for the second pick, from members 1, 2 and
  // 4.
  EXPECT_EQ(asked, (std::vector<int>{3}));
}

TEST(AchievementGroupStateTest, GroupRewardClaimChecksInOrder) {
  const AchievementGroupComponent group = Group(86400, 0, 86400);
  AchievementGroupState state = StateUntil(0, {1});
  EXPECT_EQ(CheckGroupRewardClaim(&group, nullptr, AllComplete), "missing achievement group state");
  EXPECT_EQ(CheckGroupRewardClaim(nullptr, &state, AllComplete), "null achievement group component");
  EXPECT_EQ(CheckGroupRewardClaim(&group, &state, NoneComplete), "achievement in group not complete");
  EXPECT_EQ(CheckGroupRewardClaim(&group, &state, AllComplete), std::nullopt);
  state.set_group_reward_claimed(true);
  // The null component is passed again, but the claimed reward is reported because it is checked
  // first.
  EXPECT_EQ(CheckGroupRewardClaim(nullptr, &state, AllComplete), "achievement group state reward already claimed");
}

TEST(AchievementGroupStateTest, NextStartTimeShownByTheDailyViews) {
  const AchievementGroupComponent group = Group(3600, 1800, 1200);
  const AchievementGroupState active = StateUntil(Midnight + 1201, {4});
  // An active set returns its stored refresh time unchanged, 1201, while the call without a state
  // gives the slot's end, 1200.
  EXPECT_EQ(GetNextGroupStartTime(group, &active, At(Midnight + 100)), At(Midnight + 1201));
  EXPECT_EQ(GetNextGroupStartTime(group, nullptr, At(Midnight + 100)), At(Midnight + 1200));
  // The slot from 2400 ends with the active part at 3600, so the answer skips the cooldown to 3600
  // + 1800.
  EXPECT_EQ(GetNextGroupStartTime(group, nullptr, At(Midnight + 2500)), At(Midnight + 5400));  // the last slot
  EXPECT_EQ(GetNextGroupStartTime(group, nullptr, At(Midnight + 4000)), At(Midnight + 5400));
  EXPECT_EQ(GetNextGroupStartTime(group, nullptr, At(Midnight + 5500)), At(Midnight + 6600));  // the next cycle
  EXPECT_FALSE(GetNextGroupStartTime(Group(0, 0, 0), nullptr, At(Midnight)));
}

TEST(AchievementGroupNotificationTest, FourDaysFromTomorrowInActiveParts) {
  FakeRequirementManager check;
  // Active on the first two days of every three.
  AchievementGroupComponent group = Group(2 * 86400, 86400, 86400);
  // 10:00 as seconds of the day; the scripted offset of -60 turns it into 09:59.
  group.set_daily_notif_trigger_offset(10 * 3600);
  group.set_notif_random_time(900);
  std::vector<std::pair<int, int>> draws;
  const RollInclusive spread = [&](int min, int max) {
    draws.emplace_back(min, max);
    return -60;
  };
  // The time of day does not matter, since only the date is used and the search begins on the next
  // day.
  const DateTime now(2024, 1, 1, 15, 0, 0, DateTimeKind::Utc);  // day 0 of a cycle
  const auto notifications = GetDailyGroupNotifications({&group}, check, now, spread);
  std::vector<DateTime> times;
  for (const auto& n : notifications) times.push_back(n.utcTime);
  const auto at = [](int day) { return DateTime(2024, 1, day, 9, 59, 0, DateTimeKind::Utc); };
  EXPECT_EQ(times, (std::vector<DateTime>{at(2), at(4), at(5), at(7)}));  // 3 and 6 are cooldown days
  EXPECT_EQ(draws, (std::vector<std::pair<int, int>>{{-900, 900}}));      // one offset for all four

  // Etc zone names carry the opposite sign, so this one is two hours ahead of UTC.
  const ZonePin pin("Etc/GMT-2");
  group.set_notif_local_time(true);
  group.set_notif_random_time(0);
  const auto local = GetDailyGroupNotifications({&group}, check, now, spread);
  // Stops the test here if the list is short, since the next check reads its first element.
  ASSERT_EQ(local.size(), 4u);
  EXPECT_EQ(local[0].utcTime, DateTime(2024, 1, 2, 8, 0, 0, DateTimeKind::Utc));  // 10:00 at UTC+2
  EXPECT_EQ(draws.size(), 1u);                                                    // no spread, no draw
}

TEST(AchievementGroupNotificationTest, TheFirstGroupWithoutNotificationsEndsTheList) {
  FakeRequirementManager check;
  AchievementGroupComponent first = Group(86400, 0, 86400);
  first.set_daily_notif_trigger_offset(3600);
  AchievementGroupComponent silent = first;
  silent.set_daily_notif_trigger_offset(0);
  AchievementGroupComponent gated = first;
  *gated.mutable_requirements() = FakeRequirementManager::With({"vip"});
  check.Fail("vip");
  const RollInclusive spread = [](int, int) { return 0; };
  const DateTime now(2024, 1, 1, 12, 0, 0, DateTimeKind::Utc);
  // Four, not eight: the silent group ends the list before the second entry of `first` is reached.
  EXPECT_EQ(GetDailyGroupNotifications({&first, &silent, &first}, check, now, spread).size(), 4u);
  EXPECT_EQ(GetDailyGroupNotifications({&gated, &first}, check, now, spread).size(), 0u);
  EXPECT_EQ(GetDailyGroupNotifications({&silent, &first}, check, now, spread).size(), 0u);
  // The notification carries the caller's own pointer, so the group must outlive it.
  EXPECT_TRUE(GetDailyGroupNotifications({&first}, check, now, spread).front().group == &first);
  // Passes the requirement and trigger checks, so the empty result comes from the day search
  // finding no schedule.
  AchievementGroupComponent never = Group(0, 0, 0);
  never.set_daily_notif_trigger_offset(3600);
  EXPECT_TRUE(GetDailyGroupNotifications({&never}, check, now, spread).empty());
}

}  // namespace
}  // namespace game
