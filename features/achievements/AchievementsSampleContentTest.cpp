// Our own sample achievements at work: scored by a whole local match, played
// through the match commands that the match's turn handler enqueues for the
// screens, and the daily groups rotating and scheduling their notifications.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "content/testing/TestContentManager.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/progression/SeasonalAchievementComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Testing::LocalMatchDriver;

// The match content with the sample content's achievements and their
// features; the daily groups and their members only when asked. The names by id.
TestContentPack PackWithSampleAchievements(bool withGroups, std::map<std::string, std::int32_t>& ids) {
  TestContentPack pack = LocalMatchDriver::Pack();
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  const auto copy = [&](std::int32_t etid) {
    const game::EntityTemplate* et = sample.Manager().GetEntityTemplateById(etid);
    const std::string name = sample.Manager().GetEntityTemplateName(et);
    std::vector<game::EntityTag> tags;
    for (const int tag : et->tags()) tags.push_back(static_cast<game::EntityTag>(tag));
    ids[name] = etid;
    *pack.Add(etid, name, tags).mutable_components() = et->components();
  };
  std::set<std::int32_t> groups;
  for (const game::EntityTemplate* et : sample.Manager().GetEntityTemplatesByTag(game::Achievement, false)) {
    const std::int32_t group = et->components().achievement().achievement_group_etid();
    if (group != 0 && !withGroups) continue;
    copy(et->entity_template_id());
    if (group != 0) groups.insert(group);
  }
  for (const std::int32_t group : groups) copy(group);
  for (const std::int32_t feature :
       {KnownETs::FeatureAchievements, KnownETs::FeatureDailyGoals, KnownETs::FeatureDailyTasks}) {
    copy(feature);
  }
  return pack;
}

struct ScoredEvents {
  std::map<std::int32_t, int> count;
  void OnModel(game::ModelEvent& event) { ++count[event.achievement_scored().entity_template_id()]; }
};

class AchievementsSampleContentTest : public ::testing::Test {
 protected:
  explicit AchievementsSampleContentTest(bool withGroups = false) {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Etc/UTC"));
    bed = std::make_unique<Testing::MatchTestBed>(PackWithSampleAchievements(withGroups, ids));
    ServiceLocator::SetUpDefaults();
    AchievementCommands::Register(bed->Registry());
    manager.Init();
    manager.SetNewDay(false);
    bed->Await(manager.RunUpdatePass());
    ServiceLocator::SetAchievements(&manager);
    game::SubscribeAchievementScoredModelEvent(bed->ActivePlayer(),
                                               ModelEventCallback(&events, &ScoredEvents::OnModel));
    driver = std::make_unique<LocalMatchDriver>(*bed);
  }
  ~AchievementsSampleContentTest() override {
    ServiceLocator::SetAchievements(nullptr);
    driver.reset();
    bed.reset();
    Common::TimeZoneInfo::ResetLocal();
  }

  std::int32_t ScoreOf(const std::string& name) {
    const auto& states = bed->Record().achievement_states();
    const auto found = states.find(ids.at(name));
    return found != states.end() ? found->second.score() : -1;
  }
  int EventsOf(const std::string& name) { return events.count[ids.at(name)]; }
  void PlayAndCheck(std::uint32_t seed, LocalMatchDriver::Model model);

  std::map<std::string, std::int32_t> ids;
  std::unique_ptr<Testing::MatchTestBed> bed;
  AchievementsManager manager{AchievementsManager::Sources{[] { return true; }, [] { return true; }, nullptr}};
  ScoredEvents events;
  std::unique_ptr<LocalMatchDriver> driver;
};

int CardsOf(const game::PlayerTurnScore& slot, game::CardValue value) {
  return static_cast<int>(std::count_if(slot.cards().begin(), slot.cards().end(),
                                        [value](const game::Card& card) { return card.value() == value; }));
}

// Plays one match from a fixed seed and checks each sample achievement
// against the slots, points and outcome the match came to.
void AchievementsSampleContentTest::PlayAndCheck(std::uint32_t seed, LocalMatchDriver::Model model) {
  ASSERT_TRUE(manager.IsEnabled());
  {
    driver->Seed(seed);
    const auto result = driver->Play("m" + std::to_string(seed), model, LocalMatchDriver::Submission::Handler);

    // Slot by slot: each Full House of 25 or more, and the aces of a slot (a joker counts once).
    int fullHouses = 0;
    int aces = 0;
    int aceSlots = 0;
    for (const game::MatchGameStateTurn& turn : result.myTurns) {
      for (const game::PlayerTurnScore& slot : turn.scores()) {
        if (slot.type() == game::FullHouse && slot.score() >= 25) ++fullHouses;
        const int slotAces = std::max(CardsOf(slot, game::Ace), CardsOf(slot, game::Joker) > 0 ? 1 : 0);
        if (slotAces > 0 && aces < 35) ++aceSlots;
        aces += slotAces;
      }
    }
    // A turn-based turn files its slot with the turn; a classic card's slots
    // are reported by the screen as each is scored, which no screen does here.
    if (model == LocalMatchDriver::Model::TurnBased) {
      EXPECT_EQ(ScoreOf("e_AchBigSlot"), fullHouses);
      EXPECT_EQ(EventsOf("e_AchBigSlot"), fullHouses);
      EXPECT_EQ(ScoreOf("e_AchAcesPlayed"), std::min(aces, 35)) << "the ladder's three goals add up to 35";
      EXPECT_EQ(EventsOf("e_AchAcesPlayed"), aceSlots);
      EXPECT_GT(aceSlots, 0) << "the seed plays aces";
    }

    // Every turn's points add up to the last goal (1000); the best turn's
    // points (without the upper bonus) become the score at each new high, up to 120.
    int points = 0;
    int pointEvents = 0;
    int best = 0;
    int bestEvents = 0;
    for (const game::MatchGameStateTurn& turn : result.myTurns) {
      if (turn.score() > 0 && points < 1000) ++pointEvents;
      points = std::min(1000, points + turn.score());
      const int turnPoints = turn.score() - turn.bonus_points();
      if (turnPoints > best && best < 120) ++bestEvents;
      best = std::min(120, std::max(best, turnPoints));
    }
    EXPECT_EQ(ScoreOf("e_AchTurnPoints"), points);
    EXPECT_EQ(EventsOf("e_AchTurnPoints"), pointEvents);
    EXPECT_EQ(ScoreOf("e_AchBestTurn"), best);
    EXPECT_EQ(EventsOf("e_AchBestTurn"), bestEvents);

    // A practice match against the bot is no classic match: its end reports
    // nothing, so the match-end achievements neither score nor reset.
    for (const char* matchEnd : {"e_AchWeekendMatches", "e_AchDailyWins", "e_AchWinStreak"}) {
      EXPECT_EQ(ScoreOf(matchEnd), 0) << matchEnd;
      EXPECT_EQ(EventsOf(matchEnd), 0) << matchEnd;
    }
    EXPECT_FALSE(result.grants.empty()) << "the match was resolved";

    // What a match does not report stays at nothing.
    for (const char* untouched : {"e_AchChests", "e_AchLeagueDivision", "e_AchNewDay"}) {
      EXPECT_EQ(ScoreOf(untouched), 0) << untouched;
      EXPECT_EQ(EventsOf(untouched), 0) << untouched;
    }
  }
}

TEST_F(AchievementsSampleContentTest, AFixedSeedClassicMatchScoresTheSampleAchievementsWithWhatItReports) {
  PlayAndCheck(2024, LocalMatchDriver::Model::Classic);
}

TEST_F(AchievementsSampleContentTest, AFixedSeedTurnBasedMatchScoresTheSampleAchievementsWithWhatItReports) {
  PlayAndCheck(7, LocalMatchDriver::Model::TurnBased);
}

class RecordingNotifications : public ILocalNotifManager {
 public:
  void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string&,
                                 const std::string&, const std::string&, const std::string&,
                                 const std::string&) override {
    Calls.emplace_back(utcTime, body);
  }
  std::vector<std::pair<Common::DateTime, std::string>> Calls;
};

class AchievementsSampleGroupsTest : public AchievementsSampleContentTest {
 protected:
  AchievementsSampleGroupsTest() : AchievementsSampleContentTest(true) {}
};

TEST_F(AchievementsSampleGroupsTest, TheDailyGroupsShowTheirSetsAndNotifyOnTheirActiveDays) {
  const auto set = [this](std::int32_t group) {
    const auto& ids = bed->Record().achievement_group_states().at(group).active_achievement_etids();
    return std::vector<std::int32_t>(ids.begin(), ids.end());
  };
  // The bed's clock stands on 1 June 2024, the last of the tasks' six days.
  ASSERT_EQ(GameTime::Now().Date(), Common::DateTime(2024, 6, 1, Common::DateTimeKind::Utc).Date());
  EXPECT_EQ(set(KnownETs::AchievementGroupDaily).size(), 1u);
  EXPECT_EQ(set(KnownETs::AchievementGroupDaily2).size(), 1u);
  const auto tasks = set(KnownETs::DailyTaskAchievementGroup);
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[0], ids.at("e_AchDtFinishMatch")) << "the one required task comes first";

  RecordingNotifications notifications;
  ServiceLocator::SetLocalNotifs(&notifications);
  manager.ScheduleLocalNotifications();
  ServiceLocator::SetLocalNotifs(nullptr);
  ASSERT_EQ(notifications.Calls.size(), 12u);
  // Each group at its own hour of the device's day, moved by up to a quarter of an hour;
  // 2 June is the tasks' day off, and their next six days start on 3 June.
  struct Expected {
    const char* body;
    int hour;
    std::vector<int> days;
  };
  const std::map<std::int32_t, Expected> expected = {
      {KnownETs::AchievementGroupDaily, {"daily_goals_notif", 10, {2, 3, 4, 5}}},
      {KnownETs::AchievementGroupDaily2, {"daily_goals_2_notif", 17, {2, 3, 4, 5}}},
      {KnownETs::DailyTaskAchievementGroup, {"daily_tasks_notif", 9, {3, 4, 5, 6}}}};
  // Group by group in the manager's order, four each.
  ASSERT_EQ(manager.AchievementGroups().size(), 3u);
  for (std::size_t group = 0; group < 3; ++group) {
    const Expected& wanted = expected.at(manager.AchievementGroups()[group].groupEt->entity_template_id());
    for (std::size_t i = 0; i < 4; ++i) {
      const auto& [time, body] = notifications.Calls[4 * group + i];
      const Common::DateTime planned(2024, 6, wanted.days[i], wanted.hour, 0, 0, Common::DateTimeKind::Utc);
      EXPECT_EQ(body, wanted.body);
      EXPECT_LE(std::abs((time - planned).TotalSeconds()), 900) << body << " " << i;
    }
  }
}

// Our seasonal and decoration samples: a yearly holiday track across New
// Year, a leaderboard track bound to a seasonal event, and two worlds of two
// task chains of two tasks each.
TEST(AchievementsSampleSeasonsTest, TheSampleSeasonsAndWorldsAreShapedAsTheyAreMeantToBe) {
  TestContentManager sample{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  auto& manager = sample.Manager();
  std::map<std::string, const game::EntityTemplate*> seasons;
  for (const auto* et : manager.GetEntityTemplatesByTag(game::SeasonalAchievement, false)) {
    seasons[manager.GetEntityTemplateName(et)] = et;
  }
  ASSERT_TRUE(seasons.contains("e_SeasonalHolidayTrack"));
  ASSERT_TRUE(seasons.contains("e_SeasonalWinterBoard"));
  const auto& holiday = seasons["e_SeasonalHolidayTrack"]->components().seasonal_achievement();
  const Common::DateTime newYear(2026, 1, 2, 0, 0, 0, Common::DateTimeKind::Utc);
  const auto occurrences = game::GetSeasonalOccurrences(holiday, newYear);
  const auto running = std::find_if(occurrences.begin(), occurrences.end(),
                                    [&](const auto& o) { return game::IsWithinOccurrence(o, newYear); });
  ASSERT_NE(running, occurrences.end());
  EXPECT_EQ(running->startYear, 2025);
  const auto& board = seasons["e_SeasonalWinterBoard"]->components().seasonal_achievement();
  EXPECT_EQ(board.event_type(), game::SeasonalAchievementEventType_Leaderboard);
  EXPECT_FALSE(board.valid_event_template_names().empty());

  const auto& sequence = manager.GetEntityTemplateById(KnownETs::GlobalTuningEtid)
                             ->components()
                             .global_tuning()
                             .decoration_world_sequence();
  ASSERT_EQ(sequence.size(), 2);
  for (const auto& entry : sequence) {
    const auto* world = manager.GetEntityTemplateById(entry.task_world_etid());
    ASSERT_NE(world, nullptr);
    const std::string& group = world->components().task_world().task_group_id();
    int chainStarts = 0;
    int tasks = 0;
    for (const auto* task : manager.GetEntityTemplatesByTag(game::Task, false)) {
      if (task->components().task().group_id() != group) continue;
      ++tasks;
      if (task->components().task().required_completed_tasks().empty()) ++chainStarts;
    }
    EXPECT_EQ(chainStarts, 2) << group;
    EXPECT_EQ(tasks, 4) << group;
    EXPECT_EQ(world->components().task_world().task_marker_params_size(), 4) << group;
  }
}

}  // namespace
}  // namespace Vevidu::Game
