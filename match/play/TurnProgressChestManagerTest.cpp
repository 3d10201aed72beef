/*
 * Checks the day index, the expired and capped answers, and the times and texts of the reminders
 * against a tuning of two chests. The fixture pins the time zone, supplies phrases and builds a
 * match test bed, so expected UTC times and bodies can be written as literals. Tests write a chain
 * straight into the bed's record with `State`, then ask the manager with an explicit local time.
 * `Schedule` passes a recording fake and a fixed draw to the long overload and returns what was
 * scheduled.
 */
#include "match/play/TurnProgressChestManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/time/TimeZoneInfo.h"
#include "game/templates/content_localization.pb.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/rules/RequirementManager.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Common::TimeZoneInfo;

constexpr std::int32_t kGems = KnownETs::PremiumCurrency;

// The chests are added whether or not the feature is unlocked, so in the locked case an empty
// schedule comes from the lock and not from missing tuning.
TestContentPack Pack(bool unlocked) {
  TestContentPack pack = Testing::MatchTestBed::BasicPack();
  game::ComponentSet& feature =
      *pack.Add(KnownETs::FeatureTurnsProgressChest, "e_FeatureTurnsProgressChest", {game::Feature})
           .mutable_components();
  game::FeatureComponent& unlock = *feature.mutable_feature();
  if (!unlocked) unlock.mutable_requirements()->add_unlock()->set_requirement_type(game::Unachieveable);
  game::TurnProgressChestComponent& chests = *feature.mutable_turn_progress_chest();
  // The order matters: index 0 is the 100-point chest and index 1 the 200-point one, and the tests
  // use these as `current_chest_index`. Index 1 is therefore the last chest, the one that can cap
  // a day.
  for (const auto& [goal, type] : {std::pair{100, "wood"}, std::pair{200, "silver"}}) {
    game::TurnProgressChestTuning& chest = *chests.add_tuning();
    chest.set_goal(goal);
    chest.set_chest_type(type);
    *chest.add_grants() = TestResources::ResourceGrant(kGems, 5);
  }
  return pack;
}

// UTC+2 all year, so that local days and hours do not depend on the machine.
class ZonePin {
 public:
  // The sign in `Etc/` zone names is inverted, so "Etc/GMT-2" lies two hours ahead of UTC.
  ZonePin() { TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById("Etc/GMT-2")); }
  // The local zone is shared by the whole process; without the reset the pinned one would reach
  // later tests.
  ~ZonePin() { TimeZoneInfo::ResetLocal(); }
};

DateTime Local(int month, int day, int hour, int minute = 0) {
  return DateTime(2023, month, day, hour, minute, 0, DateTimeKind::Local);
}

class RecordingNotifications : public ILocalNotifManager {
 public:
  struct Scheduled {
    DateTime utcTime;
    std::string body;
  };
  void ScheduleLocalNotification(DateTime utcTime, const std::string& body, const std::string& title,
                                 const std::string& largeIcon, const std::string& statsId,
                                 const std::string& statsAdditional, const std::string& link) override {
    // The chest reminders carry only a body. The check is not fatal, so the call is still recorded
    // below.
    EXPECT_TRUE(title.empty() && largeIcon.empty() && statsId.empty() && statsAdditional.empty() && link.empty());
    Calls.push_back({utcTime, body});
  }
  std::vector<Scheduled> Calls;
};

class TurnProgressChestManagerTest : public ::testing::Test {
 protected:
  explicit TurnProgressChestManagerTest(bool unlocked = true) : bed(Pack(unlocked)) {
    ServiceLocator::SetRequirements(&requirements);
    // `{num}` in the phrases makes the number the manager passes visible in the recorded body.
    localizer.SetPhrase(game::Notifications, "turn_progress_chest_expiry", "{num} points to go");
    localizer.SetPhrase(game::Notifications, "turn_progress_chest_new", "New chests: {num}");
  }
  // This body runs before the members are destroyed, so the locator drops its pointer while
  // `requirements` still exists.
  ~TurnProgressChestManagerTest() override { ServiceLocator::SetRequirements(nullptr); }

  // Today (16 April 2023 is day 0) on chest `chest` with its progress and rewards.
  void State(std::int32_t day, std::int32_t chest, std::int32_t progress, std::int32_t threshold, bool rewarded) {
    game::TurnProgressChestState& state = *bed.Record().mutable_turn_progress_chest_state();
    state.set_current_day_index(day);
    state.set_current_chest_index(chest);
    state.set_current_progress(progress);
    state.set_current_threshold(threshold);
    // A test may call this twice on the same record, so rewards of the earlier call must go before
    // `rewarded` is applied.
    state.clear_current_rewards();
    if (rewarded) *state.add_current_rewards() = TestResources::ResourceGrant(kGems, 5);
  }
  std::vector<RecordingNotifications::Scheduled> Schedule(DateTime nowLocal, int offset) {
    RecordingNotifications notifications;
    int draws = 0;
    TurnProgressChestManager::ScheduleLocalNotifications(bed.ActivePlayer(), nowLocal, notifications,
                                                         [&](std::int32_t min, std::int32_t max) {
                                                           EXPECT_EQ(min, 0);
                                                           EXPECT_EQ(max, 30);
                                                           ++draws;
                                                           return offset;
                                                         });
    // At most one and not exactly one, because a locked feature returns before the draw.
    EXPECT_LE(draws, 1) << "one offset for the whole week";
    return notifications.Calls;
  }

  // Members are built in this order, so the zone is pinned before the bed exists and is put back
  // after the bed is gone.
  ZonePin zone;
  Common::FakeLocalizer localizer;
  RequirementManager requirements;
  Testing::MatchTestBed bed;
};

// One minute before midnight still belongs to day 0, and midnight itself opens day 1. Noon on 16
// May is 30 days and 12 hours after the start, and the half day is dropped.
TEST_F(TurnProgressChestManagerTest, TheDayChangesAtLocalMidnight) {
  struct Case {
    DateTime local;
    std::int32_t day;
  };
  const std::vector<Case> cases = {
      {Local(4, 16, 0), 0},
      {Local(4, 16, 23, 59), 0},
      {Local(4, 17, 0), 1},
      {Local(5, 16, 12), 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TurnProgressChestManager::GetCurrentDailyIndex(c.local), c.day) << c.local.ToString();
  }
}

TEST_F(TurnProgressChestManagerTest, ExpiredAndCappedStates) {
  struct Case {
    const char* name;
    // None leaves the record without a chain, and the chest, progress, threshold and reward values
    // of the case are then not used.
    std::optional<std::int32_t> day;
    std::int32_t chest, progress, threshold;
    bool rewarded;
    bool expired, capped;
  };
  // Now is day 1 (17 April).
  const std::vector<Case> cases = {
      {"no chain yet", std::nullopt, 0, 0, 0, false, false, false},
      {"yesterday's capped chain", 0, 1, 250, 200, true, true, false},
      {"today, filling the first chest", 1, 0, 40, 100, false, false, false},
      {"today, the first chest filled", 1, 0, 120, 100, true, false, false},
      {"today, the last chest filled", 1, 1, 210, 200, true, false, true},
      {"today, the last chest short of its goal", 1, 1, 20, 200, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the case that has no chain would see the one of the case before it.
    bed.Record().clear_turn_progress_chest_state();
    if (c.day) State(*c.day, c.chest, c.progress, c.threshold, c.rewarded);
    // 17 April is day 1, so a stored day 0 is expired. That chain is not capped either, although
    // its last chest holds 250 of 200, because the cap applies to the current day only.
    EXPECT_EQ(TurnProgressChestManager::IsStateProgressExpired(bed.ActivePlayer(), Local(4, 17, 10)), c.expired);
    EXPECT_EQ(TurnProgressChestManager::IsStateCapped(bed.ActivePlayer(), Local(4, 17, 10)), c.capped);
  }
}

TEST_F(TurnProgressChestManagerTest, NotificationSchedules) {
  struct Case {
    const char* name;
    DateTime nowLocal;
    std::optional<std::int32_t> progress;  // on chest 0 today
    std::optional<std::string> expiryBody;
  };
  const std::vector<Case> cases = {
      {"at 21:00 the expiry has passed", Local(4, 17, 21), std::nullopt, std::nullopt},
      {"at 10:00 with 40 of 100", Local(4, 17, 10), 40, "60 points to go"},
      {"a fresh day needs the whole first goal", Local(4, 17, 10), std::nullopt, "100 points to go"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_turn_progress_chest_state();
    // Day 1 is 17 April, the date of each case, so the 40 points count as today's and leave 100 -
    // 40 = 60.
    if (c.progress) State(1, 0, *c.progress, 100, false);
    const auto calls = Schedule(c.nowLocal, 17);
    // Seven morning reminders come in each case, and the expiry one makes eight. The assertion is
    // fatal because the lines below index into `calls`.
    ASSERT_EQ(calls.size(), c.expiryBody ? 8U : 7U);
    std::size_t next = 0;
    if (c.expiryBody) {
      EXPECT_EQ(calls[0].utcTime, DateTime(2023, 4, 17, 18, 0, 0, DateTimeKind::Utc)) << "20:00 local";
      EXPECT_EQ(calls[0].body, *c.expiryBody);
      // The expiry reminder is scheduled first, so the morning ones start at index 1 when it is
      // there and at 0 otherwise.
      next = 1;
    }
    for (int day = 1; day <= 7; ++day, ++next) {
      // Offset 17 makes 09:17 local, which is 07:17 UTC, on 18 to 24 April.
      EXPECT_EQ(calls[next].utcTime, DateTime(2023, 4, 17 + day, 7, 17, 0, DateTimeKind::Utc)) << "09:17 local";
      EXPECT_EQ(calls[next].body, "New chests: 100");
    }
  }
}

TEST_F(TurnProgressChestManagerTest, ACappedDayHasNoExpiryReminderAndTheOffsetSpansHalfAnHour) {
  // The last chest is filled with 230 of 200, so there is no expiry reminder even though 20:00 is
  // still ahead at 08:00.
  State(1, 1, 230, 200, true);
  for (const int offset : {0, 30}) {
    const auto calls = Schedule(Local(4, 17, 8), offset);
    ASSERT_EQ(calls.size(), 7U);
    EXPECT_EQ(calls.front().utcTime, DateTime(2023, 4, 18, 7, offset, 0, DateTimeKind::Utc));
    EXPECT_EQ(calls.back().utcTime, DateTime(2023, 4, 24, 7, offset, 0, DateTimeKind::Utc));
  }
  // The first chest open today: the reminder counts the next chest's whole goal.
  State(1, 0, 130, 100, true);
  const auto calls = Schedule(Local(4, 17, 8), 5);
  ASSERT_EQ(calls.size(), 8U);
  // The 30 points above the first goal are not taken off the next: 130 of 100 still leaves the
  // full 200.
  EXPECT_EQ(calls.front().body, "200 points to go");
}

class LockedTurnProgressChestManagerTest : public TurnProgressChestManagerTest {
 protected:
  // The flag goes through the base constructor because the bed takes its pack while it is being
  // built.
  LockedTurnProgressChestManagerTest() : TurnProgressChestManagerTest(false) {}
};

TEST_F(LockedTurnProgressChestManagerTest, ALockedFeatureSchedulesNothing) {
  EXPECT_FALSE(TurnProgressChestManager::IsFeatureUnlocked());
  // At this hour an unlocked fresh day would give eight reminders, so the empty list is due to the
  // lock.
  EXPECT_TRUE(Schedule(Local(4, 17, 10), 0).empty());
}

}  // namespace
}  // namespace Vevidu::Game
