/*
 * Runs the achievements manager and its commands against an in-memory player test bed and checks
 * what they leave in the player's record. A test builds a content pack, starts a bed on it at a
 * fixed time, and then either boots a manager for one update pass or runs commands straight on the
 * bed. Score, claim and replace calls return tasks that finish as the bed's loop is pumped, so the
 * tests drive them to completion and then read the record. The manager, the bed, the global local
 * time zone and the service locator are shared state, which the fixture and the tests put back.
 */
#include "features/achievements/AchievementsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/TestLogSink.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementNotificationSeenCommand.h"
#include "features/achievements/AchievementsTestContent.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/achievements/ActivateSeasonalAchievementCommand.h"
#include "features/achievements/ClaimAchievementGroupRewardCommand.h"
#include "features/achievements/ClaimAchievementTierRewardsCommand.h"
#include "features/achievements/ClearAchievementGroupCommand.h"
#include "features/achievements/CreateAchievementStateCommand.h"
#include "features/achievements/ExtendSeasonalAchievementCommand.h"
#include "features/achievements/RemoveAchievementGroupStateCommand.h"
#include "features/achievements/ReplaceAchievementsInGroupCommand.h"
#include "features/achievements/ResetAchievementScoreCommand.h"
#include "features/achievements/ScoreAchievementCommand.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/SeasonalLeaderboardCommand.h"
#include "features/achievements/decoration/CompleteTaskCommand.h"
#include "features/achievements/decoration/DecorationWorldCompletedCommand.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "match/play/MatchEndReporter.h"
#include "player/Player.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/match/MatchEndReport.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Common::TimeZoneInfo;
using Content = Testing::AchievementsTestContent;

// Ids of the shared content. DailyWinEt and StreakEt both score on a won match, and the tests
// expect their events in that order for each win.
constexpr std::int32_t NewDayEt = 9101;
constexpr std::int32_t PointsEt = 9102;
constexpr std::int32_t BankEt = 9103;
constexpr std::int32_t DailyWinEt = 9104;
constexpr std::int32_t StreakEt = 9105;
constexpr std::int32_t CappedEt = 9106;
constexpr std::int32_t RecycleEt = 9107;
constexpr std::int32_t NoGoalEt = 9108;
constexpr std::int32_t GroupEt = 9150;

game::AchievementScoreRequirement Outcome(const std::string& outcome) {
  game::AchievementScoreRequirement requirement;
  requirement.set_type(game::MatchOutcome);
  requirement.mutable_string_req()->set_value(outcome);
  return requirement;
}

// Builds the content most tests start from: eight achievements and one group. The ready step test
// counts those eight, so an achievement added here changes that number. dayOffset moves the expiry
// of DailyWinEt: 0 lets its score last to the end of the day it was made, 2 to the end of the
// second day after that.
TestContentPack Pack(std::int32_t dayOffset = 0) {
  TestContentPack pack = Content::BasePack();
  // The second goal leaves room above 1. If one new day were scored twice, the score would show 2
  // instead of being hidden by the cap.
  Content::Add(pack, NewDayEt, "e_ach_new_day", game::OpenAppNewDay, {1, 2});
  // Scores the turn's points when they are at least 10.
  auto& points = Content::Add(pack, PointsEt, "e_ach_points", game::SubmitTurn, {50, 100});
  // The reported value has to be at least 10 and is then itself the score. A report of 40 adds 40
  // whatever increment came with it, and a report of 5 adds nothing.
  auto& atLeastTen = *points.mutable_score_action()->add_all_requirements();
  atLeastTen.set_type(game::Points);
  atLeastTen.set_use_value_as_score(true);
  atLeastTen.mutable_int_req()->set_value(10);
  atLeastTen.mutable_int_req()->set_check_type(game::GreaterThanOrEqualTo);
  // With a tier reset each claim takes its goal off the score, so progress counts from the last
  // claim. From 35, claiming 10 leaves 25 and claiming 20 leaves 5. The whole ladder therefore
  // needs 10 + 20 + 30 = 60.
  Content::Add(pack, BankEt, "e_ach_bank", game::ScorePoints, {10, 20, 30}).set_tier_reset(true);
  auto& daily = Content::Add(pack, DailyWinEt, "e_ach_daily_win", game::CompleteMatch, {5});
  daily.mutable_end_of_day()->set_day_offset(dayOffset);
  *daily.mutable_score_action()->add_all_requirements() = Outcome("win");
  auto& streak = Content::Add(pack, StreakEt, "e_ach_streak", game::CompleteMatch, {2, 4});
  // In protobuf, asking for the mutable submessage already marks it as present, so this line alone
  // turns on the reset after a report that fails the outcome condition. DailyWinEt has no such
  // mark and keeps its score on a loss.
  streak.mutable_didnt_score();
  *streak.mutable_score_action()->add_all_requirements() = Outcome("win");
  Content::Add(pack, CappedEt, "e_ach_capped", game::WatchRV, {100});
  auto& recycle = Content::Add(pack, RecycleEt, "e_ach_recycle", game::StartMatch, {1, 2});
  // Claiming the last tier sends this ladder back to tier 0, and because the achievement belongs
  // to GroupEt it also raises the group's completed counter.
  recycle.set_recycle_tiers(true);
  recycle.set_achievement_group_etid(GroupEt);
  *pack.Add(GroupEt, "e_group_daily_goals")
       .mutable_components()
       ->mutable_achievement_group()
       ->add_group_complete_rewards() = TestResources::ResourceGrant(Content::Gems, 50);
  auto& noGoal = Content::Add(pack, NoGoalEt, "e_ach_no_goal", game::Swap, {});
  // Adds a tier that holds no goal, so a claim at index 0 finds a tier but nothing to reach. That
  // is the one claim in these tests that fails with an error instead of succeeding with nothing.
  noGoal.add_tiers();
  return pack;
}

// Holds the bed, the manager and the seasonal manager across the starts of one test. Calling Boot
// again on the same bed stands for restarting the app with the record kept, while Start throws the
// record away.
class AchievementsManagerTest : public ::testing::Test {
 protected:
  // Some tests change the local time zone for the whole process, so it is put back here, also when
  // a test stops early on a failed assertion.
  ~AchievementsManagerTest() override { TimeZoneInfo::ResetLocal(); }

  void Start(const TestContentPack& pack, DateTime now = DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind::Utc)) {
    // The manager keeps raw pointers to the bed's entity templates, so it has to go before the bed
    // is replaced.
    manager.reset();
    bed.emplace(pack);
    bed->Time.Set(now);
    AchievementCommands::Register(bed->Registry);
    SetFlag(Content::UnlockFlag, 1);
  }
  // Writes straight into the record without a command, so the value is there at once and no loop
  // has to be pumped.
  void SetFlag(const std::string& name, std::int32_t value) { (*bed->Record().mutable_flags())[name] = value; }

  // A new start of the app: a fresh manager, one update pass.
  AchievementsManager& Boot(bool newDay = false, bool profileLoaded = true, bool makerConfiguration = true) {
    manager.reset();
    // The last source is unset, which makes every league tier id count as tier 0.
    manager.emplace(AchievementsManager::Sources{[profileLoaded] { return profileLoaded; },
                                                 [makerConfiguration] { return makerConfiguration; }, nullptr});
    manager->Init();
    // Has to come before the pass, because readiness waits until the day has been reported.
    // Reporting false is also an answer and differs from not reporting.
    manager->SetNewDay(newDay);
    Drive(manager->RunUpdatePass());
    return *manager;
  }

  template <class T>
  T Drive(Engine::Task<T> task) {
    // The bound turns a task that never finishes into a failure instead of a hang. Taking the task
    // by value lets a test start several tasks first and hand them over one by one with std::move.
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) bed->Loop.Pump();
    if (!task.IsCompleted()) throw std::logic_error("The task did not complete");
    if constexpr (!std::is_void_v<T>) return task.Result();
  }

  std::vector<AchievementScoreResult> Score(game::AchievementScoreActionType type,
                                            std::optional<game::AchievementScoreValues> values, std::int32_t inc = 1) {
    return Drive(manager->Score(type, std::move(values), inc));
  }

  // Looks the record up afresh on each call. Tests replace the whole record or erase entries, so a
  // returned pointer should not be kept across such a step.
  const game::AchievementState* State(std::int32_t etid) {
    const auto& states = bed->Record().achievement_states();
    const auto found = states.find(etid);
    return found != states.end() ? &found->second : nullptr;
  }
  // Gives -1 for a missing record, which keeps "never made" apart from a record whose score is 0.
  std::int32_t ScoreOf(std::int32_t etid) { return State(etid) != nullptr ? State(etid)->score() : -1; }
  std::int32_t Gems() {
    const auto& wallet = bed->Record().wallet();
    return wallet.contains(Content::Gems) ? wallet.at(Content::Gems) : 0;
  }
  // Dereferences the lookup without a check, so it is meant for ids that are in the started pack.
  const game::EntityTemplate& Et(std::int32_t etid) { return *bed->Player().GetEntityTemplateById(etid); }

  // Members are destroyed in reverse order, so both managers go before the bed whose player and
  // loop they work on. Keep the bed first.
  std::optional<PlayerTestBed> bed;
  std::optional<AchievementsManager> manager;
  std::optional<SeasonalAchievementsManager> seasonal;
};

TEST_F(AchievementsManagerTest, ReadyOnlyWhenUnlockedConfiguredToldOfTheDayAndWithTheOwnProfile) {
  struct Case {
    const char* what;
    bool unlocked, makerConfiguration, dayReported, profile, ready;
  };
  // The first row meets every condition and each later row takes exactly one away, so a failing
  // row names the condition that was not respected.
  const Case cases[] = {
      {"everything", true, true, true, true, true},
      {"feature locked", false, true, true, true, false},
      {"maker configuration missing", true, false, true, true, false},
      {"new day not reported", true, true, false, true, false},
      {"own profile not loaded", true, true, true, false, false},
  };
  for (const auto& c : cases) {
    Start(Pack());
    // Has to follow Start, which sets the unlock flag to 1 for every new bed.
    SetFlag(Content::UnlockFlag, c.unlocked ? 1 : 0);
    manager.emplace(
        AchievementsManager::Sources{[&c] { return c.profile; }, [&c] { return c.makerConfiguration; }, nullptr});
    manager->Init();
    if (c.dayReported) manager->SetNewDay(true);
    Drive(manager->RunUpdatePass());
    EXPECT_EQ(manager->IsEnabled(), c.ready) << c.what;
    EXPECT_EQ(!manager->GetActiveAchievements().empty(), c.ready) << c.what;
    // BankEt is the one achievement here that scores on ScorePoints, so a ready manager gives one
    // result. Before readiness the call still completes, but with an empty list and no record
    // made.
    EXPECT_EQ(Score(game::ScorePoints, std::nullopt, 15).size(), c.ready ? 1u : 0u) << c.what;
    EXPECT_EQ(State(BankEt) != nullptr, c.ready) << c.what << ": records are made only once ready";
    EXPECT_EQ(ScoreOf(NewDayEt), c.ready ? 1 : -1) << c.what << ": the new day scores once ready";
  }
}

TEST_F(AchievementsManagerTest, TheReadyStepMakesMissingRecordsAndScoresANewDayOnlyOnANewDay) {
  Start(Pack());
  Boot(false);
  ASSERT_NE(State(PointsEt), nullptr);
  // -1 means that the player has not been told of any tier. Index 0 is already the first tier, so
  // a fresh record cannot use 0 for this.
  EXPECT_EQ(State(PointsEt)->notif_tier_index(), -1);
  EXPECT_EQ(game::ToDateTime(State(PointsEt)->created_at()), bed->Time.GameTime());
  EXPECT_EQ(ScoreOf(NewDayEt), 0) << "not a new day";
  EXPECT_EQ(manager->AllAchievementEts().size(), 8u);
  ASSERT_EQ(manager->AchievementGroups().size(), 1u);
  EXPECT_EQ(manager->AchievementGroups()[0].groupEt->entity_template_id(), GroupEt);

  // A second start on the same record. The score rises from the existing 0 to 1, which shows that
  // the new day scores even when the ready step has no record to make.
  Boot(true);
  EXPECT_EQ(ScoreOf(NewDayEt), 1);
  Drive(manager->RunUpdatePass());
  EXPECT_EQ(ScoreOf(NewDayEt), 1) << "a later pass of the same start does not score again";
}

TEST_F(AchievementsManagerTest, ScoringAddsCapsResetsAndRaisesOneEventPerAchievement) {
  Start(Pack());
  Boot();
  struct Recorder {
    std::vector<std::int32_t> scored;
    void OnModel(game::ModelEvent& event) { scored.push_back(event.achievement_scored().entity_template_id()); }
  } recorder;
  // Subscribed after the boot, so the list holds just the events of the reports below. It is
  // compared as a whole at the end, including the order.
  game::SubscribeAchievementScoredModelEvent(bed->Player(), ModelEventCallback(&recorder, &Recorder::OnModel));

  // The value replaces the increment; a value below the condition does not score.
  auto results = Score(game::SubmitTurn, game::AchievementScoreValues{{game::Points, 40}});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].achievementEt->entity_template_id(), PointsEt);
  EXPECT_EQ(results[0].scoreBefore, 0);
  EXPECT_EQ(results[0].scoreInc, 40);
  EXPECT_TRUE(Score(game::SubmitTurn, game::AchievementScoreValues{{game::Points, 5}}).empty());
  EXPECT_TRUE(Score(game::SubmitTurn, std::nullopt).empty()) << "no values fail a condition list";
  EXPECT_EQ(ScoreOf(PointsEt), 40);

  // 90 + 50 with a maximum of 100 gives 10; at the last goal it takes no more.
  Score(game::WatchRV, std::nullopt, 90);
  results = Score(game::WatchRV, std::nullopt, 50);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].scoreInc, 10);
  EXPECT_EQ(ScoreOf(CappedEt), 100);
  EXPECT_TRUE(Score(game::WatchRV, std::nullopt, 5).empty());

  // A loss resets a streak to the goal it reached; at its last goal it is left alone.
  const game::AchievementScoreValues win{{game::MatchOutcome, std::string(" win ")}};
  const game::AchievementScoreValues loss{{game::MatchOutcome, std::string("lose")}};
  // Three wins pass the streak's first goal of 2 and stop short of 4, so the loss that follows has
  // something to take away: 3 falls back to 2. The loss itself scores nothing, hence the empty
  // result.
  Score(game::CompleteMatch, win);
  Score(game::CompleteMatch, win);
  Score(game::CompleteMatch, win);
  EXPECT_EQ(ScoreOf(StreakEt), 3) << "surrounding white space is trimmed";
  EXPECT_TRUE(Score(game::CompleteMatch, loss).empty());
  EXPECT_EQ(ScoreOf(StreakEt), 2);
  EXPECT_TRUE(
      Score(game::CompleteMatch, game::AchievementScoreValues{{game::MatchOutcome, std::string("Win")}}).empty())
      << "case-sensitive";
  EXPECT_EQ(ScoreOf(StreakEt), 2);
  // Two more wins take the streak from 2 to its last goal of 4. They also take DailyWinEt from 3
  // to its goal of 5, so both still raise an event for each of these wins.
  Score(game::CompleteMatch, win);
  Score(game::CompleteMatch, win);
  EXPECT_EQ(ScoreOf(StreakEt), 4);
  Score(game::CompleteMatch, loss);
  EXPECT_EQ(ScoreOf(StreakEt), 4) << "a streak at its last goal does not take part";

  // One event for the 40 points and two for the capped achievement, then a pair for each of the
  // five wins: 3 + 6 + 4 = 13. The refused reports, the losses and the resets add none.
  std::vector<std::int32_t> expected = {PointsEt, CappedEt, CappedEt};
  for (int i = 0; i < 3; ++i) expected.push_back(DailyWinEt), expected.push_back(StreakEt);
  for (int i = 0; i < 2; ++i) expected.push_back(DailyWinEt), expected.push_back(StreakEt);
  EXPECT_EQ(recorder.scored, expected);
}

TEST_F(AchievementsManagerTest, TheRunningSeasonalTrackScoresAndClaimsLikeTheOthers) {
  constexpr std::int32_t SeasonEt = 9120;
  TestContentPack pack = Pack();
  pack.Add(KnownETs::FeatureSeasonalAchievements, "FeatureSeasonalAchievements")
      .mutable_components()
      ->mutable_feature();
  auto& et = pack.Add(SeasonEt, "e_season_spring", {game::Achievement, game::SeasonalAchievement});
  auto& achievement = *et.mutable_components()->mutable_achievement();
  et.mutable_components()->mutable_feature();
  achievement.mutable_score_action()->set_type(game::CompleteMatch);
  auto& goal = *achievement.add_tiers()->add_goals();
  // A single goal of 2 with its own reward of 7 gems, an amount that can't be mistaken for the
  // payout of another ladder used here.
  goal.set_score(2);
  *goal.add_rewards() = TestResources::ResourceGrant(Content::Gems, 7);
  auto& season = *et.mutable_components()->mutable_seasonal_achievement();
  // The season runs for 30 days from 20 April 2024, to 20 May, so the default test time of noon on
  // 1 May falls inside it.
  season.mutable_start_date()->set_year(2024);
  season.mutable_start_date()->set_month(4);
  season.mutable_start_date()->set_day(20);
  season.mutable_start_date()->set_type(game::DateType_Utc);
  season.set_duration_seconds(30 * 86400);
  Start(pack);
  seasonal.emplace(SeasonalAchievementsManager::Sources{});
  seasonal->Init();
  // There is no task to drive for the activation, so the loop is pumped a fixed number of times
  // and the next line checks that the season has started. This comes before Boot so that the
  // manager finds the season already running.
  for (int i = 0; i < 20; ++i) bed->Loop.Pump();
  ASSERT_NE(seasonal->GetActiveSeasonalAchievement(false, false), nullptr);
  Boot();

  const auto active = manager->GetAllActiveAchievements();
  ASSERT_FALSE(active.empty());
  EXPECT_EQ(active.back()->entity_template_id(), SeasonEt);
  const game::AchievementScoreValues win{{game::MatchOutcome, std::string("win")}};
  Score(game::CompleteMatch, win);
  Score(game::CompleteMatch, win);
  EXPECT_EQ(ScoreOf(SeasonEt), 2);
  EXPECT_TRUE(manager->IsAchievementTierClaimable(Et(SeasonEt)));
  // Compared as a difference below, since the two wins also bring StreakEt to its first goal of 2
  // and make it claimable too. Claiming the one-tier season must lower the count by exactly one.
  const int claimable = manager->GetNumClaimableAchievements();
  EXPECT_GE(claimable, 1);
  const std::int32_t gems = Gems();
  EXPECT_TRUE(Drive(manager->ClaimAchievementTierRewards(Et(SeasonEt))).has_value());
  EXPECT_EQ(Gems(), gems + 7);
  EXPECT_EQ(manager->GetNumClaimableAchievements(), claimable - 1);
}

TEST_F(AchievementsManagerTest, AnEndOfDayScoreLastsUntilTheLocalMidnightOfItsDay) {
  struct Case {
    const char* what;
    const char* zone;
    std::int32_t dayOffset;
    DateTime scoredAt;
    DateTime startAt;
    bool keeps;
  };
  // Fixes the year, so a row reads as month, day, hour, minute and second in UTC.
  const auto utc = [](int month, int day, int hour, int minute, int second) {
    return DateTime(2024, month, day, hour, minute, second, DateTimeKind::Utc);
  };
  // Tokyo midnight is 15:00 UTC, Los Angeles midnight (summer) 07:00 UTC.
  const Case cases[] = {
      {"east, scored before midnight, start before it", "Asia/Tokyo", 0, utc(5, 1, 14, 59, 0), utc(5, 1, 14, 59, 59),
       true},
      {"east, scored before midnight, start after it", "Asia/Tokyo", 0, utc(5, 1, 14, 59, 0), utc(5, 1, 15, 0, 1),
       false},
      {"east, scored just after midnight keeps its day", "Asia/Tokyo", 0, utc(5, 1, 15, 0, 1), utc(5, 2, 14, 0, 0),
       true},
      {"east, two days on", "Asia/Tokyo", 2, utc(5, 1, 15, 0, 1), utc(5, 4, 14, 59, 0), true},
      {"east, two days on, then past", "Asia/Tokyo", 2, utc(5, 1, 15, 0, 1), utc(5, 4, 15, 0, 1), false},
      {"west, scored before midnight, start after it", "America/Los_Angeles", 0, utc(5, 1, 6, 59, 0),
       utc(5, 1, 7, 0, 1), false},
      {"west, scored just after midnight keeps its day", "America/Los_Angeles", 0, utc(5, 1, 7, 0, 1),
       utc(5, 2, 6, 59, 0), true},
      {"west, two days on", "America/Los_Angeles", 2, utc(5, 1, 7, 0, 1), utc(5, 4, 6, 59, 0), true},
      {"west, two days on, then past", "America/Los_Angeles", 2, utc(5, 1, 7, 0, 1), utc(5, 4, 7, 0, 1), false},
  };
  for (const auto& c : cases) {
    // Set before the score is made, because the end of the day is taken on the local clock. In
    // Tokyo a score at 15:00:01 UTC on 1 May already belongs to 2 May; with an offset of 2 it
    // lasts to the end of 4 May, which is 15:00 UTC on that date.
    TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById(c.zone));
    Start(Pack(c.dayOffset), c.scoredAt);
    Boot();
    Score(game::CompleteMatch, game::AchievementScoreValues{{game::MatchOutcome, std::string("win")}});
    ASSERT_EQ(ScoreOf(DailyWinEt), 1) << c.what;
    // Restarts without moving the clock, to show that a start by itself does not clear the score.
    // Only the later start at another time may do so.
    Boot();
    EXPECT_EQ(ScoreOf(DailyWinEt), 1) << c.what << ": a start on the same day keeps it";
    bed->Time.Set(c.startAt);
    Boot();
    // An expired score reads 0 and not -1: the record stays and just its score is cleared.
    EXPECT_EQ(ScoreOf(DailyWinEt), c.keeps ? 1 : 0) << c.what;
  }
}

TEST_F(AchievementsManagerTest, TwoClaimsOfOneTierPayOnceAndTwoReachedTiersPayTwice) {
  struct Case {
    // startTier and score set up a row, and the other fields are the result after both claims. At
    // 15 the first claim pays 10 and leaves 5, short of the next goal of 20. At 35 the claims pay
    // 10 and 20 and leave 5. From tier 2 a score of 30 pays the last goal and leaves 0 at index 3,
    // past the ladder.
    std::int32_t startTier;
    std::int32_t score;
    std::int32_t gems;
    std::int32_t tierIndex;
    std::int32_t scoreLeft;
  };
  // The last: the first claim completes the ladder, so the second finds nothing left to claim.
  for (const auto& c : {Case{0, 15, 10, 1, 5}, Case{0, 35, 30, 2, 5}, Case{2, 30, 30, 3, 0}}) {
    Start(Pack());
    (*bed->Record().mutable_achievement_states())[BankEt].set_tier_index(c.startTier);
    // The record was written before this boot and the ready step must leave it alone, or the row
    // starting at tier 2 would begin again at tier 0.
    Boot();
    Score(game::ScorePoints, std::nullopt, c.score);
    ASSERT_TRUE(manager->IsAchievementTierClaimable(Et(BankEt)));
    // Both queued before either ran, as two quick taps would.
    auto first = game::Enqueue(ClaimAchievementTierRewardsCommand::Create(BankEt));
    // Both commands carry just the achievement's id and no tier, so the second is judged by the
    // record the first one left behind. That is what makes the 35 row pay two different tiers.
    auto second = game::Enqueue(ClaimAchievementTierRewardsCommand::Create(BankEt));
    EXPECT_TRUE(Drive(std::move(first)).successful());
    EXPECT_TRUE(Drive(std::move(second)).successful()) << "a spent claim succeeds with nothing";
    EXPECT_EQ(Gems(), c.gems) << c.score;
    EXPECT_EQ(State(BankEt)->tier_index(), c.tierIndex) << c.score;
    EXPECT_EQ(State(BankEt)->score(), c.scoreLeft) << c.score;
    EXPECT_TRUE(bed->Game.Panics.empty());
  }
}

TEST_F(AchievementsManagerTest, TheManagerClaimsOnlyAClaimableTierAndCountsTheClaim) {
  Start(Pack());
  // A temporary manager that has had neither Init nor an update pass, so it is not enabled and
  // refuses before anything is claimed.
  EXPECT_FALSE(Drive(AchievementsManager({}).ClaimAchievementTierRewards(Et(BankEt))).has_value()) << "not ready";
  Boot();
  EXPECT_FALSE(Drive(manager->ClaimAchievementTierRewards(Et(BankEt))).has_value()) << "no score yet";
  EXPECT_EQ(Gems(), 0);

  // 12 passes the first goal of 10 but not the next one, so there is one claimable tier at index 0
  // and one notification still to show.
  Score(game::ScorePoints, std::nullopt, 12);
  EXPECT_EQ(manager->GetNumClaimableAchievements(), 1);
  ASSERT_EQ(manager->GetAchievementNotifications().size(), 1u);
  // Records index 0 as told. The tier stays claimable, since the notification and the claim are
  // tracked apart.
  Drive(manager->AchievementNotificationSeen(Et(BankEt)));
  EXPECT_EQ(State(BankEt)->notif_tier_index(), 0);
  EXPECT_TRUE(manager->GetAchievementNotifications().empty());

  const auto grants = Drive(manager->ClaimAchievementTierRewards(Et(BankEt)));
  ASSERT_TRUE(grants.has_value());
  ASSERT_EQ(grants->size(), 1u);
  EXPECT_EQ((*grants)[0].grant_amount(), 10);
  EXPECT_EQ(Gems(), 10);
  // The claim also sets a flag whose name starts with the achievement's id. The default of 0 is
  // returned when the flag is missing, so 1 proves that it was written.
  EXPECT_EQ(bed->Player().GetFlag("9103_trophyroom", 0), 1);
  EXPECT_EQ(manager->GetCurrentTierGoal(Et(BankEt))->score(), 20);
  EXPECT_EQ(manager->GetPreviousTierGoal(Et(BankEt))->score(), 10);
  // The sum of all three goals and not the last one, because this ladder resets its score at each
  // tier.
  EXPECT_EQ(manager->GetMaxGoalScore(Et(BankEt)), 60);
  const auto claims = bed->Stats.Counts;
  ASSERT_FALSE(claims.empty());
  EXPECT_EQ(claims.back().Action, StatsAction::achievements_claim);
  EXPECT_EQ(std::get<std::string>(claims.back().Properties.at(StatsProp::entity_template_name)), "e_ach_bank");
  // The milestone counted is the index of the tier that was claimed, 0, although the record
  // already stands at the next tier.
  EXPECT_EQ(std::get<std::int32_t>(claims.back().Properties.at(StatsProp::achievement_milestone)), 0);
}

TEST_F(AchievementsManagerTest, AClaimSpentBeforeItRanPaysNothingAndIsNotCounted) {
  Start(Pack());
  Boot();
  Score(game::ScorePoints, std::nullopt, 12);
  // An earlier claim queued first spends the tier before the manager's claim runs.
  auto earlier = game::Enqueue(ClaimAchievementTierRewardsCommand::Create(BankEt));
  // Not driven yet, so the earlier claim is still waiting when this one is made. The tier looks
  // claimable at this point and is spent by the time the command runs: of the score of 12, 10 pays
  // once and 2 is left.
  auto claimed = manager->ClaimAchievementTierRewards(Et(BankEt));
  EXPECT_TRUE(Drive(std::move(earlier)).successful());
  EXPECT_FALSE(Drive(std::move(claimed)).has_value());
  EXPECT_EQ(Gems(), 10);
  std::size_t counted = 0;
  // Goes through all the counts, since other actions may have been counted during the boot and the
  // scoring.
  for (const auto& call : bed->Stats.Counts) counted += call.Action == StatsAction::achievements_claim ? 1 : 0;
  EXPECT_EQ(counted, 0U) << "only the manager's claims are counted, and its claim paid nothing";
}

// The disk as each write of a won classic match's report leaves it: a kill may come after any of them. Booted again
// on any of those disks, the report's rerun leaves the match's achievements scored once.
TEST_F(AchievementsManagerTest, AMatchEndReportKilledAfterAnyOfItsWritesScoresItsAchievementsOnce) {
  Start(Pack());
  // AchievementCommands does not register this command, so the bed needs it added before the
  // reporter runs.
  bed->Registry.Register<SettleMatchEndReportCommand>(game::PlayerCommand::kSettleMatchEndReport,
                                                      &game::PlayerCommand::settle_match_end_report);
  Boot();
  // The reporter is given just the report, so it reaches the manager through the locator. It is
  // set again after each later boot, which builds a new manager.
  ServiceLocator::SetAchievements(&*manager);
  game::MatchEndReport& kept = *bed->Record().add_match_end_reports();
  kept.set_match_id("m");
  kept.set_kind(game::MatchEndReport::CLASSIC);
  kept.set_outcome(game::MatchEndReport::WON);
  kept.set_mode("classic");
  kept.set_total(1500);
  // Begins with the record before any write, so index 0 stands for a kill before the first command
  // landed. The observer then adds a full copy of the record after each command.
  std::vector<game::Player> disks = {bed->Record()};
  bed->Manager().ObserveCommands(
      [&](const game::PlayerCommand&, const game::PlayerCommandResult&) { disks.push_back(bed->Record()); });
  Drive(MatchEndReporter::Run(kept));
  // The observer appends to the list that the loop below walks, so it has to be removed before the
  // reruns execute commands of their own.
  bed->Manager().ObserveCommands(nullptr);
  // The run without a kill is the reference: each achievement scored once and the report removed
  // from the record.
  ASSERT_EQ(ScoreOf(DailyWinEt), 1);
  ASSERT_EQ(ScoreOf(StreakEt), 1);
  ASSERT_EQ(bed->Record().match_end_reports_size(), 0);

  for (std::size_t write = 0; write < disks.size(); ++write) {
    SCOPED_TRACE("killed after write " + std::to_string(write));
    bed->Record() = disks[write];
    Boot();
    ServiceLocator::SetAchievements(&*manager);
    // On the last disks the report may be gone already. Then there is nothing to rerun, and the
    // scores must already be in the record.
    if (const game::MatchEndReport* left = game::FindMatchEndReport(bed->Record(), "m")) {
      Drive(MatchEndReporter::Run(*left));
    }
    EXPECT_EQ(ScoreOf(DailyWinEt), 1);
    EXPECT_EQ(ScoreOf(StreakEt), 1);
    EXPECT_EQ(bed->Record().match_end_reports_size(), 0);
  }
  // The locator holds a plain pointer, so it is cleared before the fixture destroys the manager.
  ServiceLocator::SetAchievements(nullptr);
}

// A report's step is one command whatever it scores, and a step listed done (or of a report no longer kept) scores
// nothing; a manager not ready yet leaves the step as it is, and locked achievements never count it.
TEST_F(AchievementsManagerTest, AReportStepScoresOnceAndOnlyOnceTheManagerIsReady) {
  const auto step = [](const std::string& matchId) {
    game::MatchEndReportStep named;
    named.set_match_id(matchId);
    named.set_step("achievement-complete");
    return named;
  };
  const game::AchievementScoreValues win = game::MakeCompleteMatchValues({.outcome = "win"});
  // True while the report is still kept and names the step as done. It reads the record again on
  // each call.
  const auto listed = [&] {
    const game::MatchEndReport* report = game::FindMatchEndReport(bed->Record(), "m");
    return report != nullptr && game::IsReportStepDone(*report, "achievement-complete");
  };
  Start(Pack());
  bed->Record().add_match_end_reports()->set_match_id("m");
  // The profile source answers false for good, so the pass below leaves the manager not ready
  // although the feature is unlocked.
  manager.emplace(AchievementsManager::Sources{[] { return false; }, [] { return true; }, nullptr});
  manager->Init();
  manager->SetNewDay(false);
  Drive(manager->RunUpdatePass());
  EXPECT_FALSE(Drive(manager->TryScoreReportStep(step("m"), game::CompleteMatch, win, 1)));
  EXPECT_FALSE(listed()) << "not ready: the step waits";
  SetFlag(Content::UnlockFlag, 0);
  // The same manager is still not ready, but with the feature locked the answer changes from false
  // to true: the step is marked done without a score, so the report need not wait for achievements
  // that are switched off. No record was ever made, hence the -1 below.
  EXPECT_TRUE(Drive(manager->TryScoreReportStep(step("m"), game::CompleteMatch, win, 1)));
  EXPECT_TRUE(listed()) << "locked: the step never counts";
  EXPECT_EQ(ScoreOf(DailyWinEt), -1);
  // Takes the mark off again, so the same report can be scored by a ready manager.
  bed->Record().mutable_match_end_reports(0)->clear_done_steps();
  SetFlag(Content::UnlockFlag, 1);

  Boot();
  std::size_t commands = 0;
  // Observed after the boot, because making the missing records runs commands too and would spoil
  // the count.
  bed->Manager().ObserveCommands([&](const game::PlayerCommand&, const game::PlayerCommandResult&) { ++commands; });
  EXPECT_TRUE(Drive(manager->TryScoreReportStep(step("m"), game::CompleteMatch, win, 1)));
  EXPECT_EQ(commands, 1U) << "both achievements and the mark in one write";
  EXPECT_TRUE(listed());
  EXPECT_EQ(ScoreOf(DailyWinEt), 1);
  EXPECT_EQ(ScoreOf(StreakEt), 1);
  // "m" now has the step listed and "gone" has no report in the record. Both answer true, as there
  // is nothing left to do, and neither changes a score.
  for (const char* matchId : {"m", "gone"}) {
    SCOPED_TRACE(matchId);
    EXPECT_TRUE(Drive(manager->TryScoreReportStep(step(matchId), game::CompleteMatch, win, 1)));
    EXPECT_EQ(ScoreOf(DailyWinEt), 1);
    EXPECT_EQ(ScoreOf(StreakEt), 1);
  }
  bed->Manager().ObserveCommands(nullptr);
}

TEST_F(AchievementsManagerTest, CommandsWriteTheirRecordOrRefuseWithTheirReason) {
  Start(Pack());
  struct Case {
    const char* what;
    game::PlayerCommand command;
    std::string error;  // empty: succeeds
  };
  // A finished one-tier ladder.
  game::AchievementState done;
  // CappedEt has one tier, so index 1 is past its ladder and leaves nothing to claim.
  done.set_tier_index(1);
  (*bed->Record().mutable_achievement_states())[CappedEt] = done;
  const Case cases[] = {
      {"score", ScoreAchievementCommand::Create(PointsEt, 7), ""},
      {"score, unknown", ScoreAchievementCommand::Create(9999, 7), "Unknown achievement - 9999"},
      {"claim, exhausted ladder", ClaimAchievementTierRewardsCommand::Create(CappedEt), ""},
      {"claim, no goal", ClaimAchievementTierRewardsCommand::Create(NoGoalEt),
       "Could not find a goal, et:e_ach_no_goal, index:0"},
      {"claim, not reached", ClaimAchievementTierRewardsCommand::Create(BankEt), ""},
      {"create", CreateAchievementStateCommand::Create(StreakEt), ""},
      {"reset, unknown", ResetAchievementScoreCommand::Create(9999), "Unknown achievement - 9999"},
      {"notification seen", AchievementNotificationSeenCommand::Create(PointsEt), ""},
  };
  Engine::TestLogSink log;
  for (const auto& c : cases) {
    // No manager is booted in this test, so no ready step has made records. The score row has to
    // make the record of PointsEt by itself, and the expectations after the loop read what the
    // rows have left.
    const auto result = bed->Execute(c.command);
    EXPECT_EQ(result.successful(), c.error.empty()) << c.what;
    if (!c.error.empty()) {
      EXPECT_EQ(result.error_message(), c.error) << c.what;
    }
  }
  EXPECT_EQ(ScoreOf(PointsEt), 7);
  EXPECT_EQ(State(CappedEt)->SerializeAsString(), done.SerializeAsString()) << "a spent ladder stays as it was";
  EXPECT_FALSE(log.Matching("e_ach_capped").empty()) << "the spent claim says why it paid nothing";
  EXPECT_EQ(State(PointsEt)->notif_tier_index(), -1) << "7 reaches no goal";
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(State(StreakEt)->notif_tier_index(), -1);
  EXPECT_TRUE(bed->Execute(CreateAchievementStateCommand::Create(PointsEt)).successful());
  EXPECT_EQ(ScoreOf(PointsEt), 7) << "an existing record stays";
  EXPECT_TRUE(bed->Execute(AchievementNotificationSeenCommand::Create(DailyWinEt)).successful());
  EXPECT_EQ(State(DailyWinEt), nullptr) << "without a record nothing is recorded";
}

TEST_F(AchievementsManagerTest, AResetKeepsTheHighestGoalReached) {
  Start(Pack());
  TestContentPack pack = Pack();
  // Three goals give the reset a choice: it keeps the highest goal that the score has reached, not
  // the next one and not simply 0.
  Content::Add(pack, 9120, "e_ach_five_ten_twenty", game::Swap, {5, 10, 20});
  struct Case {
    std::int32_t score, after;
  };
  // 14 falls back to 10, 20 is exactly a goal and stays, 3 is below the first goal and drops to 0,
  // and 25 is more than the last goal and ends at 20.
  for (const auto& c : {Case{14, 10}, Case{20, 20}, Case{3, 0}, Case{25, 20}}) {
    Start(pack);
    struct Recorder {
      int resets = 0;
      void OnModel(game::ModelEvent&) { ++resets; }
    } recorder;
    // Start builds a new player for each row, so the recorder is subscribed again each time and
    // its count begins at 0.
    game::SubscribeAchievementScoreResetModelEvent(bed->Player(), ModelEventCallback(&recorder, &Recorder::OnModel));
    bed->Run(ScoreAchievementCommand::Create(9120, c.score));
    bed->Run(ResetAchievementScoreCommand::Create(9120));
    EXPECT_EQ(ScoreOf(9120), c.after) << c.score;
    EXPECT_EQ(recorder.resets, 1) << c.score << ": raised also when nothing changes";
  }
}

TEST_F(AchievementsManagerTest, ARecycledLadderStartsOverAndCountsItsGroup) {
  Start(Pack());
  for (int round = 1; round <= 2; ++round) {
    // A score of 2 reaches both goals, 1 and 2, so two claims in a row finish the ladder without
    // more progress.
    bed->Run(ScoreAchievementCommand::Create(RecycleEt, 2));
    EXPECT_TRUE(bed->Run(ClaimAchievementTierRewardsCommand::Create(RecycleEt)).successful());
    EXPECT_TRUE(bed->Run(ClaimAchievementTierRewardsCommand::Create(RecycleEt)).successful());
    EXPECT_EQ(State(RecycleEt)->tier_index(), 0);
    EXPECT_EQ(State(RecycleEt)->last_claimed_tier_index(), -1);
    // Counts finished ladders and not claims: each round makes two claims but raises the counter
    // by one.
    EXPECT_EQ(bed->Player().GetCounterValue("9150_completed"), round);
    (*bed->Record().mutable_achievement_states())[RecycleEt].set_score(0);
  }
  // Each goal pays as many gems as its score, so a round pays 1 + 2 and two rounds pay 6.
  EXPECT_EQ(Gems(), 6);
}

TEST_F(AchievementsManagerTest, SeenFlagsAndNewAchievementsFollowTheRecord) {
  TestContentPack pack = Pack();
  pack.Add(9130, "e_ach_fresh", {game::Achievement}).mutable_components()->mutable_achievement()->set_is_new(true);
  Start(pack);
  // The boot makes the record, and with it the creation time from which the days of newness are
  // counted below.
  Boot();
  const auto& fresh = Et(9130);
  EXPECT_FALSE(manager->HasAchievementBeenSeen(fresh)) << "no flag";
  SetFlag("e_ach_fresh_seen", 0);
  EXPECT_FALSE(manager->HasAchievementBeenSeen(fresh)) << "a flag of 0";
  manager->SetAchievementSeen(fresh);
  // Setting the flag returns no task to wait for, so the loop is pumped to let the queued change
  // run before it is read.
  bed->Loop.Pump();
  EXPECT_TRUE(manager->HasAchievementBeenSeen(fresh));
  manager->ClearAchievementSeenFlag(fresh);
  bed->Loop.Pump();
  EXPECT_FALSE(manager->HasAchievementBeenSeen(fresh));

  EXPECT_TRUE(manager->IsAchievementNew(fresh, 3));
  // 2.9 days are 2 whole days, which is under 3. Another 0.2 makes 3.1, or 3 whole days, and the
  // achievement stops being new.
  bed->Time.Advance(Common::TimeSpan::FromDays(2.9));
  EXPECT_TRUE(manager->IsAchievementNew(fresh, 3)) << "whole days are counted";
  bed->Time.Advance(Common::TimeSpan::FromDays(0.2));
  EXPECT_FALSE(manager->IsAchievementNew(fresh, 3));
  EXPECT_FALSE(manager->IsAchievementNew(Et(PointsEt), 3)) << "not marked new";
}

TEST_F(AchievementsManagerTest, GroupCommandsRotateTheSetAndPayItsRewardOnce) {
  TestContentPack pack = Pack();
  // A second member and a template that is no group.
  Content::Add(pack, 9140, "e_ach_group_b", game::Swap, {1}).set_achievement_group_etid(GroupEt);
  // Its goal of 2 is above the 1 that activation gives to a new-day achievement, so it starts with
  // progress but is not complete.
  Content::Add(pack, 9141, "e_ach_group_c", game::OpenAppNewDay, {2}).set_achievement_group_etid(GroupEt);
  pack.Add(9160, "e_not_a_group");
  Start(pack);
  // Reads the group's record in place and needs one to exist, so it must not be called before the
  // first activation or after the removal.
  const auto group = [this]() -> const game::AchievementGroupState& {
    return bed->Record().achievement_group_states().at(GroupEt);
  };
  const auto active = [&group] {
    return std::vector<std::int32_t>(group().active_achievement_etids().begin(),
                                     group().active_achievement_etids().end());
  };
  // A refusal answers OK with no grants and says why in the log: a failed result would halt the queue.
  Engine::TestLogSink log;
  // Claims the group's reward and returns the reason logged for a refusal, or an empty string when
  // it was paid. It also checks that grants come with the result exactly when no refusal was
  // logged.
  const auto claim = [this, &log](std::int32_t groupEtid) {
    log.Clear();
    const auto result = bed->Execute(ClaimAchievementGroupRewardCommand::Create(groupEtid));
    EXPECT_TRUE(result.successful()) << result.error_message();
    const auto refused = log.Matching("Group reward not paid: ");
    EXPECT_EQ(result.has_generic_grants_command_result(), refused.empty());
    if (refused.empty()) return std::string();
    const std::string& message = refused.front().message;
    return message.substr(message.find(": ") + 2);
  };
  EXPECT_EQ(claim(GroupEt), "missing achievement group state");

  // Progress of an earlier set is wiped on activation; a new-day achievement starts at 1.
  bed->Run(ScoreAchievementCommand::Create(RecycleEt, 2));
  SetFlag("e_ach_recycle_seen", 1);
  EXPECT_TRUE(bed->Run(ActivateAchievementGroupCommand::Create(GroupEt, {RecycleEt, 9141}, 0)).successful());
  EXPECT_EQ(active(), (std::vector<std::int32_t>{RecycleEt, 9141}));
  // The refresh time was given as 0 seconds, which is the start of the Unix epoch.
  EXPECT_EQ(game::ToDateTime(group().refresh_timestamp()), DateTime(1970, 1, 1, DateTimeKind::Utc));
  EXPECT_EQ(ScoreOf(RecycleEt), 0);
  EXPECT_EQ(ScoreOf(9141), 1);
  // The default of 9 tells a flag that was written back to 0 from one that was removed or never
  // set.
  EXPECT_EQ(bed->Player().GetFlag("e_ach_recycle_seen", 9), 0);
  for (const std::int32_t etid : {RecycleEt, 9141}) EXPECT_EQ(group().last_seen_counter().at(etid), 0);
  EXPECT_EQ(claim(GroupEt), "achievement in group not complete");

  // 9140 takes 9141's place.
  EXPECT_TRUE(bed->Run(ReplaceAchievementsInGroupCommand::Create(GroupEt, {9141}, {9140})).successful());
  // The newcomer takes the position of the one it replaces, so the rest of the set keeps its
  // order.
  EXPECT_EQ(active(), (std::vector<std::int32_t>{RecycleEt, 9140}));
  EXPECT_EQ(group().last_seen_counter().at(9140), 0);
  // The counter holds how many changes of the set have passed since the member was last in it: 0
  // for current members, 1 for the one just swapped out.
  EXPECT_EQ(group().last_seen_counter().at(9141), 1);

  (*bed->Record().mutable_achievement_states())[RecycleEt].set_tier_index(2);
  EXPECT_EQ(claim(GroupEt), "achievement in group not complete") << "9140 is not claimed yet";
  (*bed->Record().mutable_achievement_states())[9140].set_tier_index(1);
  // Clearing makes a group record even for a template that is no group. The next claim thus gets
  // past the check for a missing record and reaches the one for the missing component.
  bed->Run(ClearAchievementGroupCommand::Create(9160, 0));
  EXPECT_EQ(claim(9160), "null achievement group component");
  EXPECT_EQ(claim(GroupEt), "");
  EXPECT_EQ(Gems(), 50);
  EXPECT_EQ(claim(GroupEt), "achievement group state reward already claimed");
  EXPECT_EQ(Gems(), 50);

  // A clear empties the set; a new set may be claimed again, but an empty one never.
  EXPECT_TRUE(bed->Run(ClearAchievementGroupCommand::Create(GroupEt, 86400)).successful());
  EXPECT_TRUE(active().empty());
  EXPECT_TRUE(group().group_reward_claimed()) << "kept by the clear";
  EXPECT_EQ(group().last_seen_counter().at(9141), 1) << "kept by the clear";
  (*bed->Record().mutable_achievement_group_states())[GroupEt].set_group_reward_claimed(false);
  // The claimed mark was just taken off by hand, since otherwise the claim would be refused as
  // already paid and the check on the empty set would never be reached.
  EXPECT_EQ(claim(GroupEt), "achievement in group not complete") << "a cleared set pays nothing";
  EXPECT_EQ(Gems(), 50);

  EXPECT_TRUE(bed->Run(RemoveAchievementGroupStateCommand::Create(GroupEt)).successful());
  EXPECT_FALSE(bed->Record().achievement_group_states().contains(GroupEt));
  EXPECT_TRUE(bed->Run(RemoveAchievementGroupStateCommand::Create(GroupEt)).successful()) << "nothing to remove";
  EXPECT_NE(State(RecycleEt), nullptr) << "the achievements' records stay";
}

TEST_F(AchievementsManagerTest, ADailyGroupRotatesItsSetThroughActiveWindowsAndCooldowns) {
  // Static, so the lambdas below can use it without capturing it.
  static constexpr std::int32_t Daily = 9170;
  constexpr int Day = 86400;
  const DateTime firstCycle(2024, 5, 1, DateTimeKind::Utc);
  for (const bool skipWhileClaimable : {false, true}) {
    SCOPED_TRACE(skipWhileClaimable);
    TestContentPack pack = Pack();
    auto& group = *pack.Add(Daily, "e_group_daily").mutable_components()->mutable_achievement_group();
    group.set_start_timestamp(game::ToTimestamp(firstCycle).seconds());
    // Two active days and one day of cool-down make a cycle of three days: sets on 1 and 2 May,
    // none on 3 May, and the next cycle from 4 May. With an achievement duration of one day, each
    // active window has two sets.
    group.set_group_duration(2 * Day);
    group.set_group_cooldown(Day);
    group.set_achievement_duration(Day);
    group.set_num_achievements(1);
    group.set_skip_refresh_if_claimable(skipWhileClaimable);
    *group.add_group_complete_rewards() = TestResources::ResourceGrant(Content::Gems, 50);
    // Two members for a set of one, so a pick that leaves out the active member has exactly one
    // candidate.
    for (const std::int32_t etid : {9171, 9172}) {
      Content::Add(pack, etid, "e_ach_daily_" + std::to_string(etid), game::Swap, {1})
          .set_achievement_group_etid(Daily);
    }
    Start(pack, firstCycle.AddHours(6));
    Boot();
    // Returns a lone -1 when the group has no record, which keeps that apart from the empty set of
    // a cool-down.
    const auto active = [this] {
      const auto& states = bed->Record().achievement_group_states();
      if (!states.contains(Daily)) return std::vector<std::int32_t>{-1};
      const auto& ids = states.at(Daily).active_achievement_etids();
      return std::vector<std::int32_t>(ids.begin(), ids.end());
    };
    const auto at = [this](DateTime now) {
      bed->Time.Set(now);
      Drive(manager->RunUpdatePass());
    };
    const auto first = active();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(manager->GetActiveGroupAchievements().size(), 1u);
    at(firstCycle.AddHours(18));
    EXPECT_EQ(active(), first) << "the set lasts its day";

    if (skipWhileClaimable) {
      // Complete and unclaimed: the set stays past its slot until its reward is claimed.
      (*bed->Record().mutable_achievement_states())[first[0]].set_tier_index(1);
      at(firstCycle.AddDays(1).AddHours(6));
      EXPECT_EQ(active(), first);
      EXPECT_TRUE(bed->Run(ClaimAchievementGroupRewardCommand::Create(Daily)).successful());
      // An hour after the claim, still in the second day's slot: the pick that was held back is
      // now made.
      at(firstCycle.AddDays(1).AddHours(7));
    } else {
      at(firstCycle.AddDays(1).AddHours(6));
    }
    const auto second = active();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second, first) << "the active achievement is not picked again";
    // The new member starts from 0, because activating a set wipes the progress of its members.
    EXPECT_EQ(ScoreOf(second[0]), 0);

    for (int cycle = 0; cycle < 2; ++cycle) {
      // Cycle 0 starts on 1 May: cool-down on 3 May, refresh time 4 May 00:00, then the sets of 4
      // and 5 May. Cycle 1 does the same from 4 May, so the clock moves forward throughout.
      const DateTime start = firstCycle.AddDays(3 * cycle);
      at(start.AddDays(2).AddHours(6));
      EXPECT_TRUE(active().empty()) << "the cool-down of cycle " << cycle;
      EXPECT_TRUE(manager->GetActiveGroupAchievements().empty());
      EXPECT_EQ(game::ToDateTime(bed->Record().achievement_group_states().at(Daily).refresh_timestamp()),
                start.AddDays(3))
          << "until the next cycle starts";
      at(start.AddDays(3).AddHours(6));
      EXPECT_EQ(active().size(), 1u) << "the next cycle's first set";
      at(start.AddDays(4).AddHours(6));
      EXPECT_EQ(active().size(), 1u) << "its second set";
    }
  }
}

// A daily group of one-tier members, one set per day from 2024-05-01 00:00 UTC.
game::AchievementGroupComponent& AddDailyGroup(TestContentPack& pack, std::int32_t groupEtid,
                                               const std::vector<std::int32_t>& members, std::int32_t setSize) {
  constexpr int Day = 86400;
  auto& group =
      *pack.Add(groupEtid, "e_group_" + std::to_string(groupEtid)).mutable_components()->mutable_achievement_group();
  group.set_start_timestamp(game::ToTimestamp(DateTime(2024, 5, 1, DateTimeKind::Utc)).seconds());
  // The group's duration equals the achievement's duration and no cool-down is set, so each day is
  // a cycle of its own with a single set. Callers that want days off change this afterwards.
  group.set_group_duration(Day);
  group.set_achievement_duration(Day);
  group.set_num_achievements(setSize);
  for (const std::int32_t etid : members) {
    Content::Add(pack, etid, "e_ach_member_" + std::to_string(etid), game::Swap, {1})
        .set_achievement_group_etid(groupEtid);
  }
  // The component lives inside the pack, so a caller can refine it through this reference before
  // the pack is handed to Start.
  return group;
}

TEST_F(AchievementsManagerTest, ReplacementsSwapCompleteOrChosenAchievementsForFreshPicksInTheirPlace) {
  static constexpr std::int32_t Group = 9190;
  static constexpr std::int32_t Pair = 9195;
  TestContentPack pack = Pack();
  // An achievement swapped out within the last two changes waits while others are left.
  AddDailyGroup(pack, Group, {9191, 9192, 9193, 9194}, 2).set_min_repeat_count(2);
  AddDailyGroup(pack, Pair, {9196, 9197}, 2);
  Start(pack);
  const auto set = [this](std::int32_t groupEtid) {
    const auto& ids = bed->Record().achievement_group_states().at(groupEtid).active_achievement_etids();
    return std::vector<std::int32_t>(ids.begin(), ids.end());
  };
  const auto counter = [this](std::int32_t etid) {
    return bed->Record().achievement_group_states().at(Group).last_seen_counter().at(etid);
  };
  const auto contains = [](const std::vector<std::int32_t>& ids, std::int32_t etid) {
    return std::find(ids.begin(), ids.end(), etid) != ids.end();
  };
  const auto complete = [this](std::int32_t etid) {
    (*bed->Record().mutable_achievement_states())[etid].set_tier_index(1);
  };

  // Before readiness nothing is picked and nothing leaves the set.
  manager.emplace(AchievementsManager::Sources{});
  // Init without an update pass leaves the manager not ready, even though the group's record is
  // written by hand below.
  manager->Init();
  (*bed->Record().mutable_achievement_group_states())[Group].add_active_achievement_etids(9191);
  EXPECT_EQ(Drive(manager->ReplaceAchievement(Group, 9191)), 0);
  EXPECT_EQ(set(Group), (std::vector<std::int32_t>{9191}));
  // Removes the hand-written record, so the boot activates a set of its own.
  bed->Record().mutable_achievement_group_states()->erase(Group);

  Boot();
  const auto first = set(Group);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(Drive(manager->ReplaceCompletedAchievements(Group)).empty()) << "nothing complete";
  EXPECT_EQ(set(Group), first);
  EXPECT_EQ(counter(first[0]), 0) << "no command ran";

  complete(first[0]);
  const auto added = Drive(manager->ReplaceCompletedAchievements(Group));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_FALSE(contains(first, added[0])) << "members of the set are not picked again";
  EXPECT_EQ(set(Group), (std::vector<std::int32_t>{added[0], first[1]})) << "the newcomer takes the old place";
  EXPECT_EQ(ScoreOf(added[0]), 0);
  EXPECT_EQ(counter(added[0]), 0);
  EXPECT_EQ(counter(first[0]), 1);

  // Of the four members, two are in the set and first[0] was swapped out just one change ago, so
  // it still has to wait. That leaves the fourth member as the one possible pick, and the checks
  // below hold whatever the random draw.
  const std::int32_t swapped = Drive(manager->ReplaceAchievement(Group, first[1]));
  EXPECT_FALSE(contains(first, swapped)) << "the one just swapped out waits";
  EXPECT_NE(swapped, added[0]);
  EXPECT_EQ(set(Group), (std::vector<std::int32_t>{added[0], swapped}));

  // Both members of the pair are in its set: nothing is left to pick.
  Engine::TestLogSink log;
  ASSERT_EQ(set(Pair).size(), 2u);
  const std::int32_t kept = set(Pair)[1];
  EXPECT_EQ(Drive(manager->ReplaceAchievement(Pair, set(Pair)[0])), 0);
  // With no fresh pick the chosen achievement still leaves, so the set shrinks from two to one.
  // The answer of 0 tells the caller that nothing took its place.
  EXPECT_EQ(set(Pair), (std::vector<std::int32_t>{kept}));
  EXPECT_EQ(log.Matching("No valid achievements to pick from").size(), 1u);

  EXPECT_TRUE(Drive(manager->ReplaceCompletedAchievements(9999)).empty()) << "no such group";
  EXPECT_EQ(Drive(manager->ReplaceAchievement(9999, 9191)), 0);
  // Index 1, because the group from Pack comes first in content order. The returned pointer is
  // into the manager's own list and not to a copy.
  EXPECT_EQ(manager->GetAchievementGroup(Group, true), &manager->AchievementGroups()[1]);
  EXPECT_EQ(manager->GetAchievementGroup(9999, false), nullptr);
}

// Stands in for the device's notification schedule and keeps the time and body of each call. The
// arguments that are the same for every achievement notification are checked on the spot.
class RecordingNotifications : public ILocalNotifManager {
 public:
  struct Scheduled {
    DateTime utcTime;
    std::string body;
  };
  void ScheduleLocalNotification(DateTime utcTime, const std::string& body, const std::string& title,
                                 const std::string& largeIcon, const std::string& statsId,
                                 const std::string& statsAdditional, const std::string& link) override {
    EXPECT_TRUE(title.empty() && largeIcon.empty() && link.empty());
    EXPECT_EQ(statsId, "daily_achievement");
    EXPECT_EQ(statsAdditional, "new");
    Calls.push_back({utcTime, body});
  }
  std::vector<Scheduled> Calls;
};

TEST_F(AchievementsManagerTest, EachGroupGetsFourDailyNotificationsOnItsActiveDaysUnlessTheFirstGroupIsOff) {
  constexpr std::int32_t First = 9200;
  constexpr std::int32_t Second = 9210;
  const auto utc = [](int day, int hour) { return DateTime(2024, 5, day, hour, 0, 0, DateTimeKind::Utc); };
  // Only these two groups: the first group without a notification time would end the list.
  TestContentPack pack = Content::BasePack();
  // Two days on, one off; at 10:00 UTC, a spread of up to five minutes.
  auto& first = AddDailyGroup(pack, First, {9201}, 1);
  // Overrides the one-day cycle: active on 1 and 2 May, off on 3 May, active on 4 and 5 May, off
  // on 6 May.
  first.set_group_duration(2 * 86400);
  first.set_group_cooldown(86400);
  first.set_daily_notif_trigger_offset(10 * 3600);
  first.set_notif_random_time(300);
  first.mutable_daily_notif()->set_key("daily_goals_notif");
  *first.add_requirements() = TestResources::Check(game::FlagRequirement, game::GreaterThanOrEqualTo, 1, "first_on");
  // Every day, at 09:00 on the device's clock (Tokyo: midnight UTC).
  auto& second = AddDailyGroup(pack, Second, {9211}, 1);
  // 09:00 in Tokyo is 00:00 UTC, so an offset that was wrongly counted in UTC would show up as a
  // nine-hour difference.
  second.set_daily_notif_trigger_offset(9 * 3600);
  second.set_notif_local_time(true);
  second.mutable_daily_notif()->set_key("daily_tasks_notif");
  TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo"));

  for (const bool firstOn : {true, false}) {
    SCOPED_TRACE(firstOn);
    // At noon UTC on 1 May the notification times of both groups have passed for that day, so the
    // first ones fall on 2 May.
    Start(pack, utc(1, 12));
    SetFlag("first_on", firstOn ? 1 : 0);
    RecordingNotifications notifications;
    ServiceLocator::SetLocalNotifs(&notifications);
    // A manager that never ran a pass schedules nothing, even though the locator already offers a
    // schedule to write to.
    AchievementsManager(AchievementsManager::Sources{}).ScheduleLocalNotifications();
    EXPECT_TRUE(notifications.Calls.empty()) << "not ready";
    Boot();
    manager->ScheduleLocalNotifications();
    // The recorder is a local of this round, so the locator must let go of it before the round
    // ends.
    ServiceLocator::SetLocalNotifs(nullptr);
    if (!firstOn) {
      EXPECT_TRUE(notifications.Calls.empty()) << "the second group is not scheduled either";
      continue;
    }
    ASSERT_EQ(notifications.Calls.size(), 8u);
    // Tomorrow and the next active days: 3 May and 6 May fall in the cool-down.
    const DateTime firstDays[] = {utc(2, 10), utc(4, 10), utc(5, 10), utc(7, 10)};
    // The spread is random, so it is taken from the first call and the other three must share it.
    // It may move the time either way, hence the absolute value against the limit of 300 seconds.
    const auto spread = notifications.Calls[0].utcTime - firstDays[0];
    EXPECT_LE(std::abs(spread.TotalSeconds()), 300);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(notifications.Calls[i].body, "daily_goals_notif");
      EXPECT_EQ(notifications.Calls[i].utcTime - firstDays[i], spread) << "one spread for the group";
      EXPECT_EQ(notifications.Calls[4 + i].body, "daily_tasks_notif");
      // This group has no cool-down and no spread, so its four notifications fall on 2 to 5 May at
      // exactly midnight UTC.
      EXPECT_EQ(notifications.Calls[4 + i].utcTime, utc(2 + i, 0));
    }
  }
}

TEST(AchievementCommandRegistryTest, EveryAchievementCommandHasAnExecutionAndItsFactoryFillsItsCase) {
  using Envelope = game::PlayerCommand;
  PlayerCommandRegistry registry;
  AchievementCommands::Register(registry);
  struct Case {
    Envelope made;
    PlayerCommandRegistry::Case expected;
  };
  const Case cases[] = {
      {ScoreAchievementCommand::Create(1, 2), Envelope::kScoreAchievement},
      {ClaimAchievementTierRewardsCommand::Create(1), Envelope::kClaimAchievementTierRewards},
      {CreateAchievementStateCommand::Create(1), Envelope::kCreateAchievementState},
      {ResetAchievementScoreCommand::Create(1), Envelope::kResetAchievementScore},
      {AchievementNotificationSeenCommand::Create(1), Envelope::kAchievementNotificationSeen},
      {ActivateAchievementGroupCommand::Create(1, {2}, 3), Envelope::kActivateAchievementGroup},
      {ReplaceAchievementsInGroupCommand::Create(1, {2}, {3}), Envelope::kReplaceAchievementsInGroup},
      {ClearAchievementGroupCommand::Create(1, 2), Envelope::kClearAchievementGroup},
      {RemoveAchievementGroupStateCommand::Create(1), Envelope::kRemoveAchievementGroupState},
      {ClaimAchievementGroupRewardCommand::Create(1), Envelope::kClaimAchievementGroupReward},
      {ActivateSeasonalAchievementCommand::Create(1, 2, 2025), Envelope::kActivateSeasonalAchievement},
      {ExtendSeasonalAchievementCommand::Create(1), Envelope::kExtendSeasonalAchievement},
      {SeasonalLeaderboardCommand::Create(game::SeasonalLeaderboardCommandType_AutoPop, 1, {}),
       Envelope::kSeasonalLeaderboard},
      {CompleteTaskCommand::Create(1, false), Envelope::kCompleteTask},
      {DecorationWorldCompletedCommand::Create(1), Envelope::kDecorationWorldCompleted},
  };
  std::set<PlayerCommandRegistry::Case> expected;
  // Each row checks that the factory fills the expected envelope case, that an execution is
  // registered for it, and that it is neither urgent nor reserved for the server.
  for (const auto& c : cases) {
    EXPECT_EQ(c.made.PlayerCommandInternal_case(), c.expected);
    const auto* entry = registry.Find(c.expected);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->Traits.Urgent);
    EXPECT_FALSE(entry->Traits.ServerOnly);
    expected.insert(c.expected);
  }
  const auto registered = registry.RegisteredCases();
  // Compares whole sets, so a command that is registered without a row above fails here too. A new
  // achievement command needs both its registration and its row.
  EXPECT_EQ(std::set<PlayerCommandRegistry::Case>(registered.begin(), registered.end()), expected);
}

}  // namespace
}  // namespace Vevidu::Game
