/*
 * Checks the season rules at their edges: the dates of runs, the country filter, event matching,
 * start and extension refusals, notifications and the dialog helpers. Helpers build a season's
 * tuning and a matching occurrence with the same default length, and each test then shifts `now`
 * or one tuning value across a limit. The command tests share a fixture in which both starting and
 * extending succeed, so each refusal comes from a change the test makes itself. Several of them
 * let changes pile up, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/time/TimeZoneInfo.h"
#include "engine/core/TestLogSink.h"
#include "schema/game/progression/SeasonalAchievementComponent.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeZoneInfo;

// 14 days of 86400 seconds.
constexpr int TwoWeeks = 1209600;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// Sets the shared local time zone for one scope. The destructor puts it back even when a failed
// ASSERT leaves the test early, so later tests do not inherit the zone.
class ZonePin {
 public:
  explicit ZonePin(std::string_view id) { TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById(id)); }
  ~ZonePin() { TimeZoneInfo::ResetLocal(); }
};

// Date type and time of day stay unset, which the yearly test reads back as midnight UTC.
SeasonalAchievementComponent Season(int year, int month, int day, int duration = TwoWeeks, bool yearly = false) {
  SeasonalAchievementComponent season;
  Date& start = *season.mutable_start_date();
  start.set_year(year);
  start.set_month(month);
  start.set_day(day);
  season.set_duration_seconds(duration);
  season.set_repeat_yearly(yearly);
  return season;
}

// Fills the fields in declared order: start year, start, end. The default length must match that
// of Season, because GetPlayerSeasonEnd counts from the tuning while other checks read `end`.
SeasonalOccurrence Occurrence(DateTime start, int duration = TwoWeeks) {
  return {start.Year(), start, start.AddSeconds(duration)};
}

TEST(SeasonalAchievementTest, YearlySeasonsRunInThePreviousCurrentAndNextYear) {
  // The tuned year, 2019, plays no part in a yearly season; the runs come from the year of `now`.
  const SeasonalAchievementComponent season = Season(2019, 12, 24, TwoWeeks, true);
  const DateTime now = Utc(2025, 1, 2);
  const auto occurrences = GetSeasonalOccurrences(season, now);
  ASSERT_EQ(occurrences.size(), 3u);
  EXPECT_EQ(occurrences[0].start, Utc(2024, 12, 24));
  // 24 December plus 14 days is 7 January, so this run crosses into the year of `now`.
  EXPECT_EQ(occurrences[0].end, Utc(2025, 1, 7));
  EXPECT_EQ(occurrences[0].startYear, 2024);
  EXPECT_TRUE(IsWithinOccurrence(occurrences[0], now));  // last year's season is still running
  EXPECT_FALSE(IsWithinOccurrence(occurrences[1], now));
  EXPECT_FALSE(IsWithinOccurrence(occurrences[0], occurrences[0].end));  // the end is outside

  // Without the yearly flag the run is returned even though it ended years before `now`.
  const auto once = GetSeasonalOccurrences(Season(2019, 12, 24), now);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_EQ(once[0].start, Utc(2019, 12, 24));
}

TEST(SeasonalAchievementTest, LocalStartsAndDatesThatDoNotExist) {
  // Tokyo is nine hours ahead of UTC, so its midnight is 15:00 UTC on the day before. That moves
  // this start into another year as well.
  const ZonePin pin("Asia/Tokyo");
  SeasonalAchievementComponent season = Season(2025, 1, 1);
  season.mutable_start_date()->set_type(DateType_Local);
  const auto local = GetSeasonalOccurrences(season, Utc(2025, 1, 1));
  ASSERT_EQ(local.size(), 1u);
  EXPECT_EQ(local[0].start, Utc(2024, 12, 31, 15));  // midnight in Tokyo
  EXPECT_EQ(local[0].startYear, 2024);               // the UTC year of the start

  // Must exist before the call below, so that it sees the errors logged there.
  Engine::TestLogSink log;
  const auto leap = GetSeasonalOccurrences(Season(2024, 2, 29, TwoWeeks, true), Utc(2025, 6, 1));
  ASSERT_EQ(leap.size(), 1u);  // only 2024 has a 29 February
  EXPECT_EQ(leap[0].startYear, 2024);
  // The years tried are 2024, 2025 and 2026, and the last two log one error each.
  EXPECT_EQ(log.LinesAt(Engine::LogLevel::Error).size(), 2u);
}

TEST(SeasonalAchievementTest, LocaleFilterComparesTheCountryExactly) {
  // Named strings, because the cases hold pointers to them, with null standing for an unknown
  // country.
  const std::string usa = "United States";
  const std::string capitals = "UNITED STATES";
  const std::string france = "France";
  struct Case {
    SeasonalAchievementLocale locale;
    const std::string* country;
    bool passes;
  };
  const std::vector<Case> cases = {
      {SeasonalAchievementLocale_Any, nullptr, true},     {SeasonalAchievementLocale_Any, &france, true},
      {SeasonalAchievementLocale_USA, &usa, true},        {SeasonalAchievementLocale_USA, &capitals, false},
      {SeasonalAchievementLocale_USA, &france, false},    {SeasonalAchievementLocale_USA, nullptr, false},
      {SeasonalAchievementLocale_NotUSA, &france, true},  {SeasonalAchievementLocale_NotUSA, &usa, false},
      {SeasonalAchievementLocale_NotUSA, nullptr, false},
  };
  for (const Case& c : cases) {
    SeasonalAchievementComponent season;
    season.set_locale(c.locale);
    EXPECT_EQ(PassesSeasonalLocale(season, c.country), c.passes)
        << c.locale << " " << (c.country != nullptr ? *c.country : "unknown");
  }
}

TEST(SeasonalAchievementTest, LeaderboardEventMustCoverTheWholeSeason) {
  SeasonalAchievementComponent season = Season(2025, 3, 1);
  const SeasonalOccurrence occurrence = Occurrence(Utc(2025, 3, 1));
  // The first event covers the season under another name, and the second has the name but falls
  // short. The third matches both bounds exactly, so choosing it shows that they are inclusive.
  const std::vector<SeasonalEventCandidate> events = {
      {1, Utc(2025, 2, 1), Utc(2025, 4, 1), "spring_other"},
      {2, Utc(2025, 2, 1), occurrence.end.AddSeconds(-1), "spring_lb"},  // ends a second early
      {3, occurrence.start, occurrence.end, "spring_lb"},
  };
  EXPECT_EQ(FindSeasonalLeaderboardEvent(season, occurrence, events), nullptr);  // no names listed
  season.add_valid_event_template_names("spring_lb");
  const SeasonalEventCandidate* event = FindSeasonalLeaderboardEvent(season, occurrence, events);
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->uniqueId, 3);
}

// The starting point is a season that may be started during its run and extended after it: a goal
// of 10 with a score of 4, a feature behind "level3", and a last chance costing 50 coins for one
// day, on sale for two days after the end.
class SeasonalCommandTest : public ::testing::Test {
 protected:
  SeasonalCommandTest() {
    ComponentSet& components = *seasonal.mutable_components();
    components.mutable_achievement()->add_tiers()->add_goals()->set_score(10);
    *components.mutable_feature()->mutable_requirements()->mutable_unlock() = FakeRequirementManager::With({"level3"});
    SeasonalAchievementComponent& season = *components.mutable_seasonal_achievement();
    // Assigns the whole component, so it has to come before the last-chance setters, which it
    // would otherwise wipe out.
    season = Season(2025, 3, 1);
    season.set_allow_last_chance(true);
    season.set_last_chance_coin_cost(50);
    season.set_last_chance_seconds(86400);
    season.set_last_chance_allowance_days(2);
    state.set_score(4);
  }

  SeasonalAchievementComponent& Tuning() { return *seasonal.mutable_components()->mutable_seasonal_achievement(); }
  // The defaults describe a player who can buy: 100 coins against a price of 50, and an
  // achievement not yet complete.
  std::variant<SeasonalExtension, std::string> Extend(DateTime now, int coins = 100, bool complete = false) {
    return PlanSeasonalExtension(seasonal, &occurrence, &state, complete, now, coins);
  }

  EntityTemplate seasonal;
  FakeRequirementManager check;
  SeasonalOccurrence occurrence = Occurrence(Utc(2025, 3, 1));
  AchievementState state;
};

TEST_F(SeasonalCommandTest, StartRefusals) {
  const DateTime during = Utc(2025, 3, 5);
  // Event instance id 0 is accepted here because the season is not a leaderboard season yet.
  EXPECT_EQ(CheckSeasonalStart(seasonal, occurrence, during, false, 0, check), std::nullopt);
  EXPECT_EQ(CheckSeasonalStart(seasonal, occurrence, during, true, 0, check),
            "already has active seasonal achievement");
  EXPECT_EQ(CheckSeasonalStart(seasonal, occurrence, Utc(2025, 4, 1), false, 0, check),
            "current time not in date range for seasonal achievement");
  Tuning().set_event_type(SeasonalAchievementEventType_Leaderboard);
  EXPECT_EQ(CheckSeasonalStart(seasonal, occurrence, during, false, 0, check),
            "invalid seasonal leaderboard event instance id");
  // A positive id clears the last refusal, so the next one can only come from the failed
  // requirement.
  EXPECT_EQ(CheckSeasonalStart(seasonal, occurrence, during, false, 77, check), std::nullopt);
  check.Fail("level3");
  EXPECT_EQ(CheckSeasonalStart(seasonal, occurrence, during, false, 77, check),
            "seasonal et didnt pass unlock feature reqs");
  seasonal.mutable_components()->clear_feature();
  // "level3" still fails at this point. The component text wins because that check runs first.
  EXPECT_EQ(CheckSeasonalStart(seasonal, occurrence, during, false, 77, check), "null components on seasonal et");
}

TEST_F(SeasonalCommandTest, ActiveUntilTheEndOrTheCompletionOfAnAchievementSeason) {
  const DateTime during = Utc(2025, 3, 5);
  EXPECT_TRUE(IsSeasonActive(Tuning(), occurrence, &state, false, during));
  EXPECT_FALSE(IsSeasonActive(Tuning(), occurrence, &state, true, during));
  // The end is exclusive, so the season is already inactive at that instant.
  EXPECT_FALSE(IsSeasonActive(Tuning(), occurrence, &state, false, occurrence.end));
  Tuning().set_event_type(SeasonalAchievementEventType_Leaderboard);
  EXPECT_TRUE(IsSeasonActive(Tuning(), occurrence, &state, true, during));  // complete or not

  ApplySeasonalExtension(state, {50, occurrence.end.AddHours(10)});
  EXPECT_TRUE(state.seasonal_did_extend());
  EXPECT_EQ(GetPlayerSeasonEnd(Tuning(), occurrence, &state), occurrence.end.AddHours(10));
  // An hour past the occurrence's own end, the season is active only because the recorded
  // extension reaches to ten hours past it.
  EXPECT_TRUE(IsSeasonActive(Tuning(), occurrence, &state, false, occurrence.end.AddHours(1)));
}

TEST_F(SeasonalCommandTest, ExtensionIsSoldWithinTheAllowanceToPlayersWithProgress) {
  const DateTime after = occurrence.end.AddHours(5);
  const auto sold = Extend(after);
  ASSERT_TRUE(std::holds_alternative<SeasonalExtension>(sold));
  EXPECT_EQ(std::get<SeasonalExtension>(sold).coinCost, 50);
  // The day counts from the purchase, which puts the new end 29 hours after the season's own.
  EXPECT_EQ(std::get<SeasonalExtension>(sold).extendedEnd, after.AddSeconds(86400));
  EXPECT_TRUE(std::holds_alternative<SeasonalExtension>(Extend(occurrence.end.AddDays(2))));  // last moment

  EXPECT_EQ(std::get<std::string>(PlanSeasonalExtension(seasonal, nullptr, &state, false, after, 100)),
            "no active seasonal achievement or mismatched seasonal etid");
  EXPECT_EQ(std::get<std::string>(Extend(occurrence.end.AddSeconds(-1))),
            "active seasonal achievement not ended yet, cannot extend");
  // One second past the moment that was still accepted above.
  EXPECT_EQ(std::get<std::string>(Extend(occurrence.end.AddDays(2).AddSeconds(1))),
            "cannot extend acheievement past allowance end time");
  EXPECT_EQ(std::get<std::string>(PlanSeasonalExtension(seasonal, &occurrence, nullptr, false, after, 100)),
            "no achievement state for seasonal achievement");
  EXPECT_EQ(std::get<std::string>(Extend(after, 100, true)), "seasonal achievement already completed");
  // One coin short of the price of 50.
  EXPECT_EQ(std::get<std::string>(Extend(after, 49)), "player cannot afford last chance coin cost");

  state.set_score(0);
  EXPECT_EQ(std::get<std::string>(Extend(after)), "seasonal achievement has no progress made");
  state.set_tier_index(1);  // a claimed tier is progress too
  EXPECT_TRUE(std::holds_alternative<SeasonalExtension>(Extend(after)));

  // From here on the changes are not undone. Each one trips a check that PlanSeasonalExtension
  // makes earlier than the one before, so the newest text hides the older refusals. Reordering
  // those checks, or these steps, changes the expected texts.
  Tuning().set_allow_last_chance(false);
  EXPECT_EQ(std::get<std::string>(Extend(after)), "last chance not allowed on this seasonal achievement");
  Tuning().set_last_chance_coin_cost(0);
  EXPECT_EQ(std::get<std::string>(Extend(after)), "seasonal achievement bad last chance data");
  state.set_seasonal_did_extend(true);
  EXPECT_EQ(std::get<std::string>(Extend(after)), "already extended seasonal achievement");
  seasonal.mutable_components()->clear_achievement();
  EXPECT_EQ(std::get<std::string>(Extend(after)), "null components on seasonal et");
}

TEST(SeasonalNotificationTest, OnlyUpcomingNotificationsOfSeasonsWithinSixtyDays) {
  SeasonalAchievementComponent season = Season(2025, 3, 1);
  season.mutable_start_notif()->set_key("season_starts");
  SeasonalAchievementNotif& dayBefore = *season.add_near_end_notifs();
  dayBefore.mutable_notif_loc()->set_key("one_day_left");
  dayBefore.set_seconds_before_end(86400);
  const SeasonalOccurrence occurrence = Occurrence(Utc(2025, 3, 1));
  // Captures `season` by reference, so the end notification added further down shows up in later
  // calls.
  const auto keys = [&](DateTime now) {
    std::vector<std::string> result;
    for (const auto& n : GetSeasonalNotifications(season, occurrence, now)) result.push_back(n.text->key());
    return result;
  };
  EXPECT_EQ(keys(occurrence.start.AddDays(-61)), std::vector<std::string>{});
  // Exactly 60 days ahead is listed and 61 is not. No end entry appears yet, because its text is
  // set only later.
  EXPECT_EQ(keys(occurrence.start.AddDays(-60)), (std::vector<std::string>{"season_starts", "one_day_left"}));
  EXPECT_EQ(keys(occurrence.start.AddDays(1)), std::vector<std::string>{"one_day_left"});
  EXPECT_EQ(keys(occurrence.end.AddHours(-12)), std::vector<std::string>{});  // a day before has passed
  season.mutable_end_notif()->set_key("season_over");
  EXPECT_EQ(keys(occurrence.end.AddHours(-12)), std::vector<std::string>{"season_over"});
  // At the end itself the list is empty even with an end notification set, since the occurrence
  // counts as over.
  EXPECT_EQ(keys(occurrence.end), std::vector<std::string>{});
  const auto at = GetSeasonalNotifications(season, occurrence, occurrence.start.AddDays(1));
  // Entry 0 is the near-end notice, because the start has passed by then; the end notification
  // comes after it.
  EXPECT_EQ(at[0].utcTime, occurrence.end.AddDays(-1));
}

TEST(SeasonalDialogTest, FlagTimerReminderAndCumulativeGoals) {
  EXPECT_EQ(GetSeasonalYearFlagName("seasonal_winter"), "seasonal_winter_year");
  EXPECT_EQ(GetSeasonalReminderTimerName("seasonal_winter", 2024), "seasonal_winter_2024");
  const DateTime now = Utc(2025, 1, 1, 12);
  // The timer's own instant already counts as due, while one second before it does not.
  EXPECT_TRUE(OffersSeasonalReminder(4, now, now));
  EXPECT_FALSE(OffersSeasonalReminder(4, now.AddSeconds(1), now));
  EXPECT_FALSE(OffersSeasonalReminder(3, now, now));

  AchievementComponent achievement;
  for (int score : {10, 15, 25}) achievement.add_tiers()->add_goals()->set_score(score);
  FakeRequirementManager check;
  // Running totals: 10, then 10 + 15 = 25, then 25 + 25 = 50.
  EXPECT_EQ(GetCumulativeGoalScores(achievement, {.requirements = check}), (std::vector<std::int32_t>{10, 25, 50}));
}

}  // namespace
}  // namespace game
