/*
 * Checks how the seasonal manager turns dated content into windows, picks the running one and
 * decides which notifications and dialogs to offer. Content is built by a pack builder, the
 * fixture puts a player record and a settable clock over it, and a freshly booted manager writes
 * its choice into that record. The tests then read both the record and the manager's answers. The
 * order is fixed: set the content and clock first, change the record if a case needs it, then
 * boot. Later clock changes act on the same manager without a new boot.
 */
#include "features/achievements/SeasonalAchievementsManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "features/achievements/AchievementCommands.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

// The window runs from 20 December to 19 January, so it crosses the new year; the first test
// depends on that.
constexpr std::int32_t HolidayEt = 9211;  // yearly, 20 December, 30 days
constexpr std::int32_t SpringEt = 9212;   // once, 1 March 2025, 10 days
constexpr std::int32_t BoardEt = 9213;    // once, 1 March 2025, 10 days, leaderboard

// Time parts default to zero, so a bare date means midnight UTC, the instant at which the test
// seasons start and end.
DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

// Adds a season with two tiers, at scores 10 and 20. A tier index of 2 is therefore past the last
// tier, which is how the tests mark a season as finished. The returned reference lets the caller
// adjust the template further.
game::EntityTemplate& AddSeason(
    TestContentPack& pack, std::int32_t id, const std::string& name, int year, int month, int day, int durationDays,
    bool yearly, game::SeasonalAchievementEventType type = game::SeasonalAchievementEventType_Achievement) {
  auto& et = pack.Add(id, name, {game::Achievement, game::SeasonalAchievement});
  auto& achievement = *et.mutable_components()->mutable_achievement();
  for (const int score : {10, 20}) achievement.add_tiers()->add_goals()->set_score(score);
  // The feature component carries no requirements, so nothing but the dates, the locale and the
  // event decides whether the season runs.
  et.mutable_components()->mutable_feature();
  auto& season = *et.mutable_components()->mutable_seasonal_achievement();
  auto& date = *season.mutable_start_date();
  date.set_year(year);
  date.set_month(month);
  date.set_day(day);
  date.set_type(game::DateType_Utc);
  // The length is stored in seconds: 10 days become 864000, which puts the end of a season
  // starting on 1 March at midnight on 11 March.
  season.set_duration_seconds(durationDays * 86400);
  season.set_repeat_yearly(yearly);
  season.set_event_type(type);
  season.set_allow_last_chance(true);
  season.set_last_chance_seconds(3600);
  season.set_last_chance_coin_cost(50);
  // With an end on 11 March the offer lasts until 13 March at midnight; the last chance test
  // checks one second beyond that.
  season.set_last_chance_allowance_days(2);
  season.mutable_start_notif()->set_key("season_start");
  season.mutable_end_notif()->set_key("season_end");
  auto& nearEnd = *season.add_near_end_notifs();
  nearEnd.mutable_notif_loc()->set_key("season_near_end");
  // One day before the end: 10 March for a season that ends on 11 March.
  nearEnd.set_seconds_before_end(86400);
  // The leaderboard cases match this name against the event's template name, so a candidate with
  // another name is turned down.
  season.add_valid_event_template_names("e_event_spring_board");
  return et;
}

// The tests fill this by position, so the field order matters: {} gives the holiday season alone,
// {false, true} spring alone and {false, false, true} the board alone. A new field belongs at the
// end.
struct Contents {
  bool holiday = true;
  bool spring = false;
  bool board = false;
  game::SeasonalAchievementLocale springLocale = game::SeasonalAchievementLocale_Any;
};

TestContentPack Pack(const Contents& contents) {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 100000);
  pack.Add(KnownETs::FeatureSeasonalAchievements, "FeatureSeasonalAchievements")
      .mutable_components()
      ->mutable_feature();
  if (contents.holiday) AddSeason(pack, HolidayEt, "e_season_holiday", 2024, 12, 20, 30, true);
  if (contents.spring) {
    // The locale is set on the template that was just added, before the pack is handed to the test
    // bed.
    AddSeason(pack, SpringEt, "e_season_spring", 2025, 3, 1, 10, false)
        .mutable_components()
        ->mutable_seasonal_achievement()
        ->set_locale(contents.springLocale);
  }
  if (contents.board) {
    AddSeason(pack, BoardEt, "e_season_board", 2025, 3, 1, 10, false, game::SeasonalAchievementEventType_Leaderboard);
  }
  return pack;
}

// Stands in for the device's notification service. It keeps the time and body of each request in
// call order and drops the other strings, so the test can compare the entries by index.
class RecordingNotifs : public ILocalNotifManager {
 public:
  struct Entry {
    DateTime at;
    std::string body;
  };
  void ScheduleLocalNotification(DateTime utcTime, const std::string& body, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string&) override {
    entries.push_back({utcTime, body});
  }
  std::vector<Entry> entries;
};

class SeasonalAchievementsManagerTest : public ::testing::Test {
 protected:
  // Can be called several times in one test, each time with a new record. The old manager goes
  // first, because it was booted over the bed that the next line replaces. No manager exists
  // afterwards until Boot is called.
  void Start(const Contents& contents, DateTime now) {
    manager.reset();
    bed.emplace(Pack(contents));
    AchievementCommands::Register(bed->Registry);
    // The clock must be right before Boot, as the manager picks the running season while it
    // initialises.
    bed->Time.Set(now);
  }
  // An application start: a fresh manager over the record.
  SeasonalAchievementsManager& Boot(SeasonalAchievementsManager::Sources sources = {}) {
    manager.emplace(std::move(sources));
    manager->Init();
    // Init may leave work queued on the loop; a fixed number of pumps lets it finish without the
    // risk of waiting forever.
    for (int i = 0; i < 20; ++i) bed->Loop.Pump();
    return *manager;
  }
  // Points into the record, so it shows later changes, and is null while no season is active. It
  // must not be kept across Start, which replaces the record.
  const game::ActiveSeasonalAchievementState* Active() {
    const auto& state = bed->Record().seasonal_achievement_state();
    return state.has_active_state() ? &state.active_state() : nullptr;
  }
  // The map's index operator creates an empty state when the season has none yet, so a test can
  // set progress directly.
  game::AchievementState& State(std::int32_t etid) { return (*bed->Record().mutable_achievement_states())[etid]; }

  // Members are destroyed in reverse order, so the manager goes before the bed it works on. Keep
  // the bed declared first.
  std::optional<PlayerTestBed> bed;
  std::optional<SeasonalAchievementsManager> manager;
};

// On 5 January 2025 the running window is the one that began on 20 December 2024. Looking only at
// the current year's start, 20 December 2025, would miss it.
TEST_F(SeasonalAchievementsManagerTest, AYearlyWindowAcrossNewYearIsFoundInTheNewYear) {
  Start({}, Utc(2025, 1, 5, 12));
  Boot();
  ASSERT_EQ(manager->Windows().size(), 3u);
  EXPECT_EQ(manager->Windows()[0].StartTimeUtc(), Utc(2024, 12, 20));
  EXPECT_EQ(manager->Windows()[0].EndTimeUtc(), Utc(2025, 1, 19));
  // The three windows are one per year from 2024, in order of their start, so the last begins in
  // 2026.
  EXPECT_EQ(manager->Windows()[2].StartTimeUtc(), Utc(2026, 12, 20));
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->etid(), HolidayEt);
  // The record holds the year the window started in, not the current year, which tells one yearly
  // run from the next.
  EXPECT_EQ(Active()->start_date_year(), 2024);
  const SeasonalAchievement* active = manager->GetActiveSeasonalAchievement(false, false);
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->StartTimeUtc(), Utc(2024, 12, 20));
  EXPECT_TRUE(manager->IsActive());
  EXPECT_TRUE(manager->IsVisible());
}

// The start is inclusive and the end exclusive: at midnight on 1 March the season runs, and ten
// days later, at midnight on 11 March, it does not.
TEST_F(SeasonalAchievementsManagerTest, ATrackStartsAtItsFirstSecondAndNotAtTheSecondItEnds) {
  const Contents spring{false, true};
  Start(spring, Utc(2025, 3, 1));
  Boot();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(Active()->etid(), SpringEt);

  Start(spring, Utc(2025, 3, 11));
  Boot();
  EXPECT_EQ(Active(), nullptr);
  EXPECT_FALSE(manager->IsVisible());
}

TEST_F(SeasonalAchievementsManagerTest, TheLocaleIsReadFromTheGeoIpCountry) {
  // An absent country leaves the source function unset, while an empty string is a source that
  // answers with nothing. Neither counts as the United States, so a USA season stays off in both
  // cases and a NotUSA season starts on the empty answer.
  struct Case {
    game::SeasonalAchievementLocale locale;
    std::optional<std::string> country;
    bool starts;
  };
  const Case cases[] = {
      {game::SeasonalAchievementLocale_USA, "United States", true},
      {game::SeasonalAchievementLocale_USA, "Germany", false},
      {game::SeasonalAchievementLocale_USA, "", false},
      {game::SeasonalAchievementLocale_USA, std::nullopt, false},
      {game::SeasonalAchievementLocale_NotUSA, "United States", false},
      {game::SeasonalAchievementLocale_NotUSA, "Germany", true},
      {game::SeasonalAchievementLocale_NotUSA, "", true},
      {game::SeasonalAchievementLocale_Any, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.locale) + " " + c.country.value_or("(unknown)"));
    Start({false, true, false, c.locale}, Utc(2025, 3, 2));
    SeasonalAchievementsManager::Sources sources;
    if (c.country.has_value()) sources.country = [&c] { return *c.country; };
    Boot(sources);
    EXPECT_EQ(Active() != nullptr, c.starts);
  }
}

TEST_F(SeasonalAchievementsManagerTest, ALeaderboardTrackNeedsAnEventCoveringItsWindow) {
  // The event has to contain the whole season, 1 March to 11 March, with equal bounds accepted.
  // Starting one second late or ending on 10 March is enough to be refused, and so is a covering
  // event of another template.
  struct Case {
    std::string name;
    DateTime startsOn;
    DateTime endsOn;
    std::string templateName;
    bool starts;
  };
  const Case cases[] = {
      {"covers", Utc(2025, 2, 28), Utc(2025, 3, 11), "e_event_spring_board", true},
      {"exactly the window", Utc(2025, 3, 1), Utc(2025, 3, 11), "e_event_spring_board", true},
      {"starts late", Utc(2025, 3, 1, 0, 0, 1), Utc(2025, 3, 20), "e_event_spring_board", false},
      {"ends early", Utc(2025, 2, 1), Utc(2025, 3, 10), "e_event_spring_board", false},
      {"another event", Utc(2025, 2, 1), Utc(2025, 4, 1), "e_event_other", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start({false, false, true}, Utc(2025, 3, 3));
    SeasonalAchievementsManager::Sources sources;
    // Offers exactly one candidate, with instance id 41, whatever season is asked about.
    sources.seasonalEvents = [&c](const game::SeasonalAchievementComponent&) {
      return std::optional<std::vector<game::SeasonalEventCandidate>>({{41, c.startsOn, c.endsOn, c.templateName}});
    };
    Boot(sources);
    EXPECT_EQ(Active() != nullptr, c.starts);
    if (c.starts) {
      // The id of the chosen event is stored under the season's template id, so the season can
      // later be tied to that event's result.
      EXPECT_EQ(bed->Record().seasonal_achievement_state().leaderboards().at(BoardEt).event_instance_id(), 41);
    }
  }
  // Without the event manager a leaderboard track never starts.
  Start({false, false, true}, Utc(2025, 3, 3));
  Boot();
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(SeasonalAchievementsManagerTest, ARunningWindowKeepsAnyOtherFromStarting) {
  // Spring comes first in the content, but the board's season is running.
  Start({false, true, true}, Utc(2025, 3, 3));
  // The running season is written to the record before the boot, as if an earlier session had
  // started it. The reference stays valid below because Boot replaces the manager but not the
  // record.
  auto& active = *bed->Record().mutable_seasonal_achievement_state()->mutable_active_state();
  active.set_etid(BoardEt);
  active.set_start_date_year(2025);
  Boot();
  EXPECT_EQ(Active()->etid(), BoardEt);
  EXPECT_NE(manager->GetActiveSeasonalAchievement(false, false), nullptr);
  // A completed board is still the active window; a completed track is not.
  State(BoardEt).set_tier_index(2);
  EXPECT_NE(manager->GetActiveSeasonalAchievement(false, false), nullptr);
  active.set_etid(SpringEt);
  State(SpringEt).set_tier_index(2);
  EXPECT_EQ(manager->GetActiveSeasonalAchievement(false, false), nullptr);
  // The second argument set to true lets a completed track through as well.
  EXPECT_NE(manager->GetActiveSeasonalAchievement(false, true), nullptr);
}

TEST_F(SeasonalAchievementsManagerTest, NotificationsOnlyForWindowsStartingWithinSixtyDays) {
  // The expected lists follow from the clock. At 61 days before the start nothing is scheduled; at
  // 59 days all three are. At noon on 10 March the start and the near-end moment, midnight that
  // day, have passed, so only the end is left. At the end itself nothing is.
  struct Case {
    DateTime now;
    std::vector<std::pair<DateTime, std::string>> expected;
  };
  // Spring: 1 March 2025 to 11 March 2025.
  const Case cases[] = {
      {Utc(2025, 3, 1).AddDays(-61), {}},
      {Utc(2025, 3, 1).AddDays(-59),
       {{Utc(2025, 3, 1), "season_start"}, {Utc(2025, 3, 10), "season_near_end"}, {Utc(2025, 3, 11), "season_end"}}},
      {Utc(2025, 3, 10, 12), {{Utc(2025, 3, 11), "season_end"}}},
      {Utc(2025, 3, 11), {}},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(k);
    Start({false, true}, c.now);
    RecordingNotifs notifs;
    // The locator holds a plain pointer to a local object. It is reset before the assertions,
    // since a failing ASSERT leaves the function and would keep the pointer to a destroyed
    // recorder.
    ServiceLocator::SetLocalNotifs(&notifs);
    Boot();
    manager->ScheduleLocalNotifs();
    ServiceLocator::SetLocalNotifs(nullptr);
    // Compared first and fatally, because the loop below indexes both lists by the same position.
    ASSERT_EQ(notifs.entries.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(notifs.entries[i].at, c.expected[i].first);
      // The body only has to contain the key, so other text around it does not matter.
      EXPECT_NE(notifs.entries[i].body.find(c.expected[i].second), std::string::npos) << notifs.entries[i].body;
    }
  }
}

TEST_F(SeasonalAchievementsManagerTest, TheLastChanceIsOfferedAfterTheEndUntilTheAllowanceRunsOut) {
  Start({false, true}, Utc(2025, 3, 5));
  Boot();
  ASSERT_NE(Active(), nullptr);
  EXPECT_EQ(manager->ShouldShowExtendDialog(), nullptr);  // still running
  // One day after the end and inside the two-day allowance, so from here on only the player's
  // progress and the flag decide.
  bed->Time.Set(Utc(2025, 3, 12));
  EXPECT_EQ(manager->ShouldShowExtendDialog(), nullptr);  // no progress
  // A score of 4 is below the first goal of 10: some progress is enough, a finished tier is not
  // needed.
  State(SpringEt).set_score(4);
  EXPECT_NE(manager->ShouldShowExtendDialog(), nullptr);
  bed->Time.Set(Utc(2025, 3, 13, 0, 0, 1));
  EXPECT_EQ(manager->ShouldShowExtendDialog(), nullptr);  // past the allowance
  // Back inside the allowance, so that the flag set next is the one thing that can hold the dialog
  // back.
  bed->Time.Set(Utc(2025, 3, 12));
  (*bed->Record().mutable_flags())[SeasonalAchievementsManager::GetLastChancePopupFlag(SpringEt)] = 1;
  EXPECT_EQ(manager->ShouldShowExtendDialog(), nullptr);

  // Bought and run out before the track was finished: the ended dialog.
  State(SpringEt).set_seasonal_did_extend(true);
  *State(SpringEt).mutable_seasonal_extended_end_timestamp() = google::protobuf::Timestamp();
  EXPECT_NE(manager->ShouldShowEndedDialog(), nullptr);
  // Both tiers are now done, so there is no unfinished track to announce as ended.
  State(SpringEt).set_tier_index(2);
  EXPECT_EQ(manager->ShouldShowEndedDialog(), nullptr);
}

TEST_F(SeasonalAchievementsManagerTest, AnEndedLeaderboardSeasonIsRewardedOrPopsUpOnce) {
  Start({false, false, true}, Utc(2025, 3, 3));
  // The reward source reads this variable through a reference, so the test changes the answer
  // between calls without booting again.
  std::optional<bool> due = true;
  SeasonalAchievementsManager::Sources sources;
  sources.seasonalEvents = [](const game::SeasonalAchievementComponent&) {
    return std::optional<std::vector<game::SeasonalEventCandidate>>(
        {{41, Utc(2025, 3, 1), Utc(2025, 3, 11), "e_event_spring_board"}});
  };
  sources.leaderboardRewardDue = [&due](std::int64_t) { return Engine::Task<std::optional<bool>>::FromResult(due); };
  Boot(sources);
  ASSERT_NE(Active(), nullptr);
  // The manager answers through a task that waits on the reward source, so the loop is pumped
  // before the result is read.
  const auto ask = [this] {
    auto task = manager->ShouldRewardLeaderboardEvent();
    for (int i = 0; i < 20; ++i) bed->Loop.Pump();
    return task.Result();
  };
  EXPECT_EQ(ask(), nullptr);  // still running
  bed->Time.Set(Utc(2025, 3, 12));
  EXPECT_NE(ask(), nullptr);
  due = false;
  EXPECT_NE(ask(), nullptr);  // no prize: the ended pop-up, once
  // The flag is what makes the pop-up appear once: it is set by the call above, and the next call
  // returns null.
  EXPECT_EQ(bed->Player().GetFlag(SeasonalAchievementsManager::GetEndedPopupFlag(BoardEt), 0), 1);
  EXPECT_EQ(ask(), nullptr);
  due = std::nullopt;
  (*bed->Record().mutable_seasonal_achievement_state()->mutable_leaderboards())[BoardEt].set_is_rewarded(false);
  EXPECT_EQ(ask(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
