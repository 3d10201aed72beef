/*
 * Checks how kept match-end reports are carried out, rerun and removed from the player's record.
 * Each test puts reports in the record, runs them through the reporter, and compares what the
 * feature doubles noted (calls in Journal, tokens in RequestKeys) with the steps the record lists
 * done. The doubles' switches make a step fault, wait or hang, so that a later run must pick up
 * what is left.
 */
#include "match/play/MatchEndReporter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "match/testing/FakeMatchFeatures.h"
#include "match/testing/MatchTestBed.h"
#include "schema/game/match/MatchEndReport.h"

namespace Vevidu::Game {
namespace {

using Lines = std::vector<std::string>;
using Entry = game::MatchEndReport;

// The doubles are built on the bed's registry, so bed has to stay declared before features.
class MatchEndReporterTest : public ::testing::Test {
 protected:
  // The report a resolution keeps for match "m", 1,500 to 1,200; without a key of its own, as one kept before
  // reports had keys, it goes by the match id.
  Entry& Keep(Entry::Kind kind, Entry::Outcome outcome) {
    Entry& report = *bed.Record().add_match_end_reports();
    report.set_match_id("m");
    report.set_kind(kind);
    report.set_event_id(9);
    report.set_mode("classic");
    report.set_league_action_key("WinMatch");
    report.set_outcome(outcome);
    report.set_total(1500);
    report.set_opponent_total(1200);
    return report;
  }
  // "(gone)" tells a report that has left the record from one still kept with no step done, which
  // gives an empty list. The default key finds a report without a key, since that goes by its
  // match id.
  Lines DoneSteps(const std::string& key = "m") {
    const Entry* report = game::FindMatchEndReportByKey(static_cast<const game::Player&>(bed.Record()), key);
    return report != nullptr ? Lines(report->done_steps().begin(), report->done_steps().end()) : Lines{"(gone)"};
  }

  Testing::MatchTestBed bed;
  Testing::FakeMatchFeatures features{bed.Registry()};
  MatchEndReporter reporter;
};

TEST_F(MatchEndReporterTest, AKeptReportIsMadeUnderTokensOfItsMatchAndStepsAndThenLeavesTheRecord) {
  // With fewer than 1 point for the action, the league step would be listed done without any call
  // to the league.
  features.LeaguePoints = {{"WinMatch", 10}};
  Keep(Entry::CLASSIC, Entry::WON);
  EXPECT_TRUE(bed.Await(reporter.Report("m")));
  // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one report, split over lines
  EXPECT_EQ(features.Journal,
            (Lines{"TryScore CompleteMatch [MatchOutcome=\"win\", MatchScore=1500, MatchMode=\"classic\", "
                   "MyWinStreak=0, PointDifference=300, RoyalFlushCount=0, FiveOfaKindCount=0, "
                   "NoZeros=0] x1",
                   "Daily HighScore 1500", "Daily TotalScore 1500",
                   "Command IncrementWeeklyWinsCommand {report_step { match_id: \"m\" step: "
                   "\"weekly-wins\" }}",
                   "Daily Wins 1", "League WinMatch x1"}));
  // Only the boards and the league show up here; the achievement and the weekly win carry their
  // step inside the command instead.
  EXPECT_EQ(features.RequestKeys, (Lines{"m/daily-HighScore", "m/daily-TotalScore", "m/daily-Wins", "m/league"}));
  EXPECT_EQ(DoneSteps(), Lines{"(gone)"});

  // The report is gone by now, so the second run finds nothing kept and still gives true.
  features.Journal.clear();
  EXPECT_TRUE(bed.Await(reporter.Report("m")));
  EXPECT_TRUE(features.Journal.empty()) << "a report made whole is not made again";
}

TEST_F(MatchEndReporterTest, ARerunAfterAFaultMakesOnlyTheStepsNotDoneAndTheSameRequestsAgain) {
  struct Case {
    const char* name;
    Entry::Kind kind;
    game::AchievementScoreActionType failOn;
    Lines doneBeforeTheFault;
    Lines rerun;
  };
  // A won score event has four steps and no league step. Faulting at the third leaves the first
  // two listed, and the rerun makes the last two. An empty rerun list means that the journal is
  // not compared for that case.
  const std::vector<Case> cases = {
      {"a score event faulting at its played achievement",
       Entry::HIGH_SCORE_EVENT,
       game::PlayHighScoreEvent,
       {"event-score", "event-finish"},
       {"TryScore PlayHighScoreEvent none x1", "TryScore PlayAnyScoreEvent none x1"}},
      {"a classic match faulting at its first step", Entry::CLASSIC, game::CompleteMatch, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one bed, so a report left by a failed case must not run in the next.
    bed.Record().clear_match_end_reports();
    Keep(c.kind, Entry::WON);
    features.FailOn = c.failOn;
    EXPECT_THROW(bed.Await(reporter.Report("m")), std::runtime_error);
    EXPECT_EQ(DoneSteps(), c.doneBeforeTheFault) << "the report stays with what it made";

    features.FailOn.reset();
    features.Journal.clear();
    // The faulted run must no longer count as under way, or this call would join it and get its
    // fault again.
    EXPECT_TRUE(bed.Await(reporter.Report("m")));
    if (!c.rerun.empty()) EXPECT_EQ(features.Journal, c.rerun);
    EXPECT_EQ(DoneSteps(), Lines{"(gone)"});
    features.RequestKeys.clear();
  }
}

// A board's step is listed done once its score is owed, or once it can never count; while the boards are not loaded
// (as after a boot) it stays, and the report with it, for the lobby's next visit.
TEST_F(MatchEndReporterTest, ABoardsStepIsListedOnlyOnceItsScoreIsOwedOrCanNeverCount) {
  struct Case {
    const char* name;
    ScoreSubmission submission;
    Lines doneAfterTheRun;
  };
  // A lost classic match has three steps: the achievement and two boards, with no win or league
  // steps. When the boards are not loaded, only the achievement gets listed.
  const std::vector<Case> cases = {
      {"owed", ScoreSubmission::Owed, {"(gone)"}},
      {"never to count", ScoreSubmission::NeverCounts, {"(gone)"}},
      {"the boards not loaded", ScoreSubmission::NotYet, {"achievement-complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_match_end_reports();
    Keep(Entry::CLASSIC, Entry::LOST);
    features.DailySubmission = c.submission;
    // True even when steps were left waiting; only the done steps show whether the report was made
    // whole.
    EXPECT_TRUE(bed.Await(reporter.Report("m")));
    EXPECT_EQ(DoneSteps(), c.doneAfterTheRun);

    features.DailySubmission = ScoreSubmission::Owed;
    features.Journal.clear();
    features.RequestKeys.clear();
    bed.Await(reporter.ReportAllLeft());
    EXPECT_EQ(DoneSteps(), Lines{"(gone)"});
    if (c.submission == ScoreSubmission::NotYet) {
      EXPECT_EQ(features.Journal, (Lines{"Daily HighScore 1500", "Daily TotalScore 1500"}))
          << "the boards' steps alone";
      EXPECT_EQ(features.RequestKeys, (Lines{"m/daily-HighScore", "m/daily-TotalScore"}));
    } else {
      EXPECT_TRUE(features.Journal.empty());
    }
  }
}

// A score event's match keeps one id for every try: a try's report still kept (its score waiting for the events to
// load, as after a boot) when the next try resolves is one of two, each made and settled under its own key.
TEST_F(MatchEndReporterTest, TwoReportsOfOneFixedMatchKeptAtOnceAreEachMadeUnderTheirOwnTokensAndSettledAlone) {
  Keep(Entry::TOTAL_SCORE_EVENT, Entry::WON).set_key("m#1");
  // A waiting score does not stop the run: the three later steps are still made, and only
  // event-score stays open.
  features.EventSubmission = ScoreSubmission::NotYet;
  EXPECT_TRUE(bed.Await(reporter.Report("m")));
  const Lines madeButTheScore = {"event-finish", "achievement-played", "achievement-any-event"};
  ASSERT_EQ(DoneSteps("m#1"), madeButTheScore);

  Entry& next = Keep(Entry::TOTAL_SCORE_EVENT, Entry::WON);
  next.set_key("m#2");
  // A total other than the first try's 1500 lets the journal show which report each score came
  // from.
  next.set_total(900);
  features.Journal.clear();
  // One call runs both reports, in record order: the first only retries its score, the second goes
  // through all four steps. The first stays kept, yet is not picked again within this run.
  EXPECT_TRUE(bed.Await(reporter.Report("m")));
  EXPECT_EQ(features.Journal, (Lines{"TotalScoreEvent 1500", "TotalScoreEvent 900",
                                     "Command EventTotalScoreFinishCommand {event_id: 9 score: 900}",
                                     "TryScore PlayTotalScoreEvent none x1", "TryScore PlayAnyScoreEvent none x1"}))
      << "the first try's steps made are not made again, the second's are not refused as the first's";
  EXPECT_EQ(DoneSteps("m#1"), madeButTheScore);
  EXPECT_EQ(DoneSteps("m#2"), madeButTheScore);

  features.EventSubmission.reset();
  features.Journal.clear();
  bed.Await(reporter.ReportAllLeft());
  EXPECT_EQ(features.Journal, (Lines{"TotalScoreEvent 1500", "TotalScoreEvent 900"}));
  // The keys were not cleared earlier in this test, so this also shows that the submissions
  // answered NotYet left none.
  EXPECT_EQ(features.RequestKeys, (Lines{"m#1/event-score", "m#2/event-score"})) << "each try counts at the services";
  EXPECT_TRUE(bed.Record().match_end_reports().empty());
}

TEST_F(MatchEndReporterTest, ARunUnderWayIsJoinedNotStartedTwice) {
  features.LeaguePoints = {{"WinMatch", 10}};
  // Holds the league call open, so that the run is still under way when the second request comes.
  features.Hold = true;
  // This kind has no steps of its own, so a win leaves the league step alone.
  Keep(Entry::OTHER, Entry::WON);
  const Engine::Task<bool> first = reporter.Report("m");
  // Reaches the same match through the other entry point; a second run would put another league
  // line in the journal.
  const Engine::Task<void> all = reporter.ReportAllLeft();
  // Bounded, so that a call that never comes fails the assertion below instead of looping forever.
  for (int frame = 0; frame < 100 && features.Journal.empty(); ++frame) bed.Loop().Pump();
  ASSERT_EQ(features.Journal, Lines{"League WinMatch x1"}) << "the league's report is on its way";
  features.Hold = false;
  features.ReleaseNext();
  bed.Await(all);
  EXPECT_TRUE(bed.Await(first));
  // Checked once both tasks have ended, when a second run would have shown itself.
  EXPECT_EQ(features.Journal, Lines{"League WinMatch x1"});
  EXPECT_EQ(DoneSteps(), Lines{"(gone)"});
}

}  // namespace
}  // namespace Vevidu::Game
