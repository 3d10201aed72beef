/*
 * Checks what the match handler reports to achievements, leaderboards, leagues and event features
 * when a turn is submitted or a match ends. The fake features write each report into one journal
 * in the order it arrives, and the tests compare that journal line by line. Local and Server build
 * a match and bind it to the handler, which has to happen before a hook is called; MatchEnd then
 * clears the journal, runs the end hook and returns what it wrote. Other tests hold reports back,
 * take services away or make one fail to see how the rest of the sequence behaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/testing/FakeMatchFeatures.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Lines = std::vector<std::string>;
using Outcome = MatchEndSummary::Outcome;
using Services::Social::Match;
using Testing::Slot;

// The human opponent of the server matches, as opposed to the bot's -1 in local ones.
constexpr std::int64_t kThem = 77;

TestContentPack Pack() {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  Testing::AddMatchTuning(pack, 1, "Default", "classic");
  return pack;
}

class MatchAchievementHooksTest : public ::testing::Test {
 protected:
  // A local match of that kind, 1,500 to the bot's 1,200, bound to the handler.
  void Local(game::LocalMatchType type, std::int64_t eventId = 0) {
    // Lets one test call this repeatedly: the previous match under the same key is dropped, so no
    // type, event or score carries over.
    bed.Record().mutable_local_matches()->erase("m");
    game::LocalMatch& local = bed.AddLocalMatch("m");
    local.set_local_match_type(type);
    local.set_event_id(eventId);
    local.mutable_game_state()->mutable_players(0)->set_score(1500);
    local.mutable_game_state()->mutable_players(1)->set_score(1200);
    // Bound last, once the type and the scores are in place.
    handler.Init("m");
  }
  // A finished server match against kThem with the player's card, bound to the handler.
  Match& Server(int myScore, int theirScore, const std::string& format = "Default", int stakes = 0) {
    // Built on its own and handed over when complete; the local pointer is empty after the move
    // below, so the caller gets a reference to the stored match.
    auto server = std::make_unique<Match>();
    server->UniqueId = "srv";
    server->Status = Match::MatchStatus_Complete;
    server->FormatName = format;
    server->StakesAmount = stakes;
    server->Players = {bed.Record().id(), kThem};
    game::MatchGameState state;
    state.set_match_id("srv");
    state.set_mode("classic");
    game::MatchGamePlayer* me = state.add_players();
    me->set_player_id(bed.Record().id());
    me->set_score(myScore);
    game::MatchGamePlayer* them = state.add_players();
    them->set_player_id(kThem);
    them->set_score(theirScore);
    // Only the player has a card, and it explains the figures in the match reports: one Royal
    // Flush, no five of a kind and no slot at zero give RoyalFlushCount=1, FiveOfaKindCount=0 and
    // NoZeros=1. The two slots add up to 610, while the reports carry the seat's score, so the two
    // need not agree.
    game::MatchGameStateTurn& card = (*state.mutable_turns())[bed.Record().id()];
    card.set_player_id(bed.Record().id());
    *card.add_scores() = Slot(game::RoyalFlush, 450);
    *card.add_scores() = Slot(game::Kings, 160);
    server->SetDeserializedGameState(state);
    Match& stored = bed.Matches.StoreMatch(std::move(server));
    handler.Init("srv");
    return stored;
  }
  // The outcome is set by hand and is not derived from the scores, so a test can pair a draw with
  // unequal scores.
  MatchEndSummary Summary(Outcome outcome) {
    MatchEndSummary summary(handler.GameMatch(), bed.Record().id());
    summary.outcome = outcome;
    return summary;
  }
  // Clearing first means that the returned lines belong to this one call, even when a test ends
  // several matches in a row. Await runs the hook to its end, so this suits only tests that do not
  // hold reports back.
  Lines MatchEnd(Outcome outcome) {
    features.Journal.clear();
    bed.Await(handler.HandleMatchEndAchievements(Summary(outcome)));
    return features.Journal;
  }

  // The order of these members matters: the features are built from the bed's registry, so the bed
  // must come first, and it is then also destroyed after them.
  Testing::MatchTestBed bed{Pack()};
  Testing::FakeMatchFeatures features{bed.Registry()};
  PellmoraMatchHandler handler;
};

TEST_F(MatchAchievementHooksTest, ATurnReportsItsPointsThenItsScoringSlot) {
  Local(game::Practice);
  struct Case {
    const char* name;
    int points;
    int bonus;
    std::optional<game::PlayerTurnScore> slot;
    Lines journal;
  };
  // Xs is a Joker: it adds 1 to ValueJoker but nothing to a suit, so SuitSpades stays at 1 for the
  // Qs alone.
  game::PlayerTurnScore four = Slot(game::FourOfAKind, 340, "Qh Qs Qc Xs");
  four.set_of_a_kind_value(game::Queen);
  // Opens with a Joker to pin the order of the counts: ValueJoker=2 comes first, then SuitSpades=1
  // and ValueAce=1, as the cards first show them.
  game::PlayerTurnScore three = Slot(game::ThreeOfAKind, 260, "Xs As Xc");
  three.set_of_a_kind_value(game::Ace);
  // The slot is worth 500 and its bonus another 500. The turn therefore reports 1000 points, while
  // the slot's own line says 500.
  game::PlayerTurnScore five = Slot(game::FiveOfAKind, 500, "Kd Kd Kd Kd Kd");
  *five.mutable_bonus_score() = Slot(game::FiveOfAKind, 500);
  // In each row SubmitTurn counts once and ScorePoints counts the points plus the upper bonus:
  // 1926 + 350 = 2276 in the first row, 150 + 350 = 500 in the last. The third line appears only
  // when there is a slot and it scored, so neither a missing slot nor a scratched one gets it.
  const std::vector<Case> cases = {
      {"classic turn with the upper bonus",
       1926,
       350,
       std::nullopt,
       {"TryScore SubmitTurn [Points=1926, UpperBonus=350] x1", "TryScore ScorePoints none x2276"}},
      {"four of a kind: counts in order of first occurrence, a Joker only as a Joker",
       340,
       0,
       four,
       {"TryScore SubmitTurn [Points=340, UpperBonus=0] x1", "TryScore ScorePoints none x340",
        "TryScore SubmitScore [ScoreTypeStr=\"FourOfAkind\", Points=340, IntValue=2, SuitHearts=1, ValueQueen=3, "
        "SuitSpades=1, SuitClubs=1, ValueJoker=1] x1"}},
      {"three of a kind of Aces with Jokers",
       260,
       0,
       three,
       {"TryScore SubmitTurn [Points=260, UpperBonus=0] x1", "TryScore ScorePoints none x260",
        "TryScore SubmitScore [ScoreTypeStr=\"ThreeOfAkind\", Points=260, IntValue=4, ValueJoker=2, SuitSpades=1, "
        "ValueAce=1] x1"}},
      {"a slot's points leave its bonus out; no kind value beyond four of a kind",
       1000,
       0,
       five,
       {"TryScore SubmitTurn [Points=1000, UpperBonus=0] x1", "TryScore ScorePoints none x1000",
        "TryScore SubmitScore [ScoreTypeStr=\"FiveOfAkind\", Points=500, SuitDiamonds=5, ValueKing=5] x1"}},
      {"a scratched slot is not reported",
       0,
       0,
       Slot(game::RoyalFlush, 0, "Ts Js Qs Ks Ah"),
       {"TryScore SubmitTurn [Points=0, UpperBonus=0] x1", "TryScore ScorePoints none x0"}},
      {"an upper slot that lifts the bonus",
       150,
       350,
       Slot(game::Aces, 150, "As Ah Ac"),
       {"TryScore SubmitTurn [Points=150, UpperBonus=350] x1", "TryScore ScorePoints none x500",
        "TryScore SubmitScore [ScoreTypeStr=\"Aces\", Points=150, SuitSpades=1, ValueAce=3, SuitHearts=1, "
        "SuitClubs=1] x1"}},
  };
  for (const Case& c : cases) {
    features.Journal.clear();
    bed.Await(handler.HandleSubmitTurnAchievements(c.points, c.bonus, c.slot));
    EXPECT_EQ(features.Journal, c.journal) << c.name;
  }
}

TEST_F(MatchAchievementHooksTest, EachReportWaitsForThePreviousOne) {
  Local(game::Practice);
  game::PlayerTurnScore slot = Slot(game::Sum, 90, "Ts Jh");
  // From here on a report stays pending until it is released, which makes visible whether the hook
  // waits for it.
  features.Hold = true;
  const Engine::Task<void> task = handler.HandleSubmitTurnAchievements(90, 0, slot);
  // Three reports are due: the turn, its points and its slot. After pass n the journal must hold
  // exactly n lines; had the hook sent them all at once, the first pass would already find three.
  for (std::size_t reported = 1; reported <= 3; ++reported) {
    bed.Loop().Pump();
    EXPECT_EQ(features.Journal.size(), reported);
    EXPECT_FALSE(task.IsCompleted());
    features.ReleaseNext();
  }
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(features.Journal.back(),
            "TryScore SubmitScore [ScoreTypeStr=\"Sum\", Points=90, SuitSpades=1, ValueTen=1, SuitHearts=1, "
            "ValueJack=1] x1");
}

TEST_F(MatchAchievementHooksTest, WithoutAchievementsATurnReportsNothing) {
  Local(game::Practice);
  ServiceLocator::SetAchievements(nullptr);
  bed.Await(handler.HandleSubmitTurnAchievements(150, 350, Slot(game::Aces, 150, "As")));
  // The slot report can also be called on its own, so it has to cope with the missing service by
  // itself as well.
  bed.Await(handler.SubmitScoreAchievements(Slot(game::Aces, 150, "As")));
  EXPECT_TRUE(features.Journal.empty());
}

TEST_F(MatchAchievementHooksTest, LocalFeatureMatchesReportToTheirFeature) {
  struct Case {
    const char* name;
    game::LocalMatchType type;
    Outcome outcome;
    Lines journal;
  };
  // The event rows write the score, then the finish command, then two play counts, and the lost
  // match does so just as the won one does. A duel journey passes the outcome as two flags, both 0
  // for a loss. Practice reports nothing.
  const std::vector<Case> cases = {
      {"high-score event",
       game::HighScoreEvent,
       Outcome::Lost,
       {"HighScoreEvent 1500", "Command EventHighScoreFinishCommand {event_id: 9 score: 1500}",
        "TryScore PlayHighScoreEvent none x1", "TryScore PlayAnyScoreEvent none x1"}},
      {"total-score event",
       game::TotalScoreEvent,
       Outcome::Won,
       {"TotalScoreEvent 1500", "Command EventTotalScoreFinishCommand {event_id: 9 score: 1500}",
        "TryScore PlayTotalScoreEvent none x1", "TryScore PlayAnyScoreEvent none x1"}},
      {"duel journey won", game::DuelJourney, Outcome::Won, {"DuelJourney won=1 draw=0"}},
      {"duel journey drawn", game::DuelJourney, Outcome::Draw, {"DuelJourney won=0 draw=1"}},
      {"duel journey lost", game::DuelJourney, Outcome::Lost, {"DuelJourney won=0 draw=0"}},
      {"ranking challenge",
       game::RankingChallenge,
       Outcome::Won,
       {"TryScore RankingChallengeResult [RankingChallengePlay=1] x1"}},
      {"practice", game::Practice, Outcome::Won, {}},
  };
  for (const Case& c : cases) {
    // Every type gets event id 9, but only the event rows mention it.
    Local(c.type, 9);
    EXPECT_EQ(MatchEnd(c.outcome), c.journal) << c.name;
  }
}

TEST_F(MatchAchievementHooksTest, AClassicServerMatchReportsTheMatchThenTheLeaderboards) {
  // The streak is read from the player's statistics; tests that leave it unset see MyWinStreak=0.
  bed.Record().mutable_player_stats()->set_current_win_streak(4);
  Server(1500, 1200);
  const std::string won =
      "TryScore CompleteMatch [MatchOutcome=\"win\", MatchScore=1500, MatchMode=\"classic\", MyWinStreak=4, "
      "PointDifference=300, RoyalFlushCount=1, FiveOfaKindCount=0, NoZeros=1] x1";
  const std::string weeklyWin =
      "Command IncrementWeeklyWinsCommand {report_step { match_id: \"srv\" step: \"weekly-wins\" report_key: "
      "\"srv#*\" }}";
  // The order is part of the check: the match itself, the two score leaderboards, the weekly win
  // and last the daily win. The point difference is 1500 - 1200 = 300.
  EXPECT_EQ(MatchEnd(Outcome::Won),
            (Lines{won, "Daily HighScore 1500", "Daily TotalScore 1500", weeklyWin, "Daily Wins 1"}));

  // Closing the daily leaderboard removes the weekly command alone; the scores are still
  // submitted.
  features.DailyUnlocked = false;
  EXPECT_EQ(MatchEnd(Outcome::Won), (Lines{won, "Daily HighScore 1500", "Daily TotalScore 1500", "Daily Wins 1"}))
      << "a locked daily leaderboard counts no weekly win but still takes the win";
}

TEST_F(MatchAchievementHooksTest, ALostOrDrawnClassicMatchSubmitsNoWin) {
  // The difference is signed and seen from the player's side: 1100 - 1350 = -250.
  Server(1100, 1350);
  EXPECT_EQ(MatchEnd(Outcome::Lost),
            (Lines{"TryScore CompleteMatch [MatchOutcome=\"lose\", MatchScore=1100, MatchMode=\"classic\", "
                   "MyWinStreak=0, PointDifference=-250, RoyalFlushCount=1, FiveOfaKindCount=0, NoZeros=1] x1",
                   "Daily HighScore 1100", "Daily TotalScore 1100"}));
  // The same match with another outcome: the word changes to draw while the difference stays at
  // -250, so the outcome comes from the summary and not from the scores.
  EXPECT_EQ(MatchEnd(Outcome::Draw)[0],
            "TryScore CompleteMatch [MatchOutcome=\"draw\", MatchScore=1100, MatchMode=\"classic\", MyWinStreak=0, "
            "PointDifference=-250, RoyalFlushCount=1, FiveOfaKindCount=0, NoZeros=1] x1");
  // The match and its two leaderboard scores, with no win line after them.
  EXPECT_EQ(features.Journal.size(), 3u);
}

// A restart between two of the match's submissions frees the daily
// leaderboards' manager: the report looks it up again rather than use the one it had.
TEST_F(MatchAchievementHooksTest, ALeaderboardManagerThatGoesMidReportHearsNoMoreOfIt) {
  Server(1500, 1200);
  features.Hold = true;
  const Engine::Task<void> task = handler.HandleMatchEndAchievements(Summary(Outcome::Won));
  // One pump brings the hook to its first report, the match achievement, where it waits.
  bed.Loop().Pump();
  // Finishing that one lets the hook go on to the high score, which is now pending in its turn.
  features.ReleaseNext();
  ASSERT_EQ(features.Journal.back(), "Daily HighScore 1500");
  // The manager is taken away while its own high score report is still pending, so the hook
  // resumes without the manager it started with.
  ServiceLocator::SetDailyLeaderboardManager(nullptr);
  features.ReleaseNext();
  bed.Loop().Pump();
  // The total score would have been next; the last line being unchanged shows that it was never
  // sent.
  EXPECT_EQ(features.Journal.back(), "Daily HighScore 1500");
  // A report that had been started but not finished would still be counted here.
  EXPECT_EQ(features.Held(), 0u);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(MatchAchievementHooksTest, ServerMatchesThatAreNotClassicReportNothing) {
  struct Case {
    const char* name;
    std::string format;
    int stakes;
  };
  // The first row keeps the classic format and is excluded by its stakes alone; the other two are
  // excluded by their format. No league points are set in this test, so a league line cannot
  // appear either.
  for (const Case& c : std::vector<Case>{{"stakes", "Default", 50}, {"fast", "Fast", 0}, {"duel", "Duel", 0}}) {
    Server(1500, 1200, c.format, c.stakes);
    EXPECT_TRUE(MatchEnd(Outcome::Won).empty()) << c.name;
  }
}

TEST_F(MatchAchievementHooksTest, AWonMatchLogsItsLeagueActionWhenItEarnsPoints) {
  // What an action earns decides whether it is logged. The server duel, the events and the ranking
  // challenge have no entry here, and their wins are expected to log nothing. For a stakes match
  // the action's name ends in the stakes, 50 in this table.
  features.LeaguePoints = {{"WinMatch", 10},
                           {"WinMatchFast", 15},
                           {"WinStakesMatch50", 30},
                           {"WinDuelJourneyMatch", 12},
                           {"WinPracticeMatch", 0}};
  struct Case {
    const char* name;
    // Binding is put off until the case runs, because all cases share one handler and each Init
    // replaces the match before it.
    std::function<void()> bind;
    Outcome outcome;
    std::optional<std::string> league;  // the last line of the journal, when the match logs one
  };
  const std::vector<Case> cases = {
      {"classic won", [&] { Server(1500, 1200); }, Outcome::Won, "League WinMatch x1"},
      {"classic lost", [&] { Server(1100, 1350); }, Outcome::Lost, std::nullopt},
      {"classic drawn", [&] { Server(1200, 1200); }, Outcome::Draw, std::nullopt},
      {"fast won", [&] { Server(1500, 1200, "Fast"); }, Outcome::Won, "League WinMatchFast x1"},
      {"stakes won", [&] { Server(1500, 1200, "Default", 50); }, Outcome::Won, "League WinStakesMatch50 x1"},
      {"duel won, no scoring action", [&] { Server(1500, 1200, "Duel"); }, Outcome::Won, std::nullopt},
      {"duel journey won", [&] { Local(game::DuelJourney); }, Outcome::Won, "League WinDuelJourneyMatch x1"},
      {"high-score event won", [&] { Local(game::HighScoreEvent, 9); }, Outcome::Won, std::nullopt},
      {"total-score event won", [&] { Local(game::TotalScoreEvent, 9); }, Outcome::Won, std::nullopt},
      {"ranking challenge won", [&] { Local(game::RankingChallenge); }, Outcome::Won, std::nullopt},
  };
  for (const Case& c : cases) {
    c.bind();
    const Lines journal = MatchEnd(c.outcome);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The league line is expected last, after the other reports.
    const bool logged = !journal.empty() && journal.back().rfind("League ", 0) == 0;
    EXPECT_EQ(logged ? std::optional<std::string>(journal.back()) : std::nullopt, c.league) << c.name;
    // Looks through the whole journal, since a second league line further up would escape the
    // check of the last one.
    EXPECT_LE(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& line) { return line.rfind("League ", 0) == 0; }),
              1)
        << c.name;
  }
}

TEST_F(MatchAchievementHooksTest, WithoutLeaguesAWonMatchStillReportsTheRest) {
  // The win would earn 10 points, so only the missing service can be what keeps the league line
  // away.
  features.LeaguePoints = {{"WinMatch", 10}};
  ServiceLocator::SetLeagues(nullptr);
  Server(1500, 1200);
  const Lines journal = MatchEnd(Outcome::Won);
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.back(), "Daily Wins 1");
}

TEST_F(MatchAchievementHooksTest, AnAbsentFeatureIsSkippedAndTheRestStillReport) {
  Server(1500, 1200);
  ServiceLocator::SetDailyLeaderboardManager(nullptr);
  const Lines withoutLeaderboards = MatchEnd(Outcome::Won);
  ASSERT_EQ(withoutLeaderboards.size(), 1u) << "no leaderboards, and no weekly win either";
  EXPECT_EQ(withoutLeaderboards[0].rfind("TryScore CompleteMatch [MatchOutcome=\"win\"", 0), 0u);

  // Each step puts back the service removed before it, so that one feature at a time is absent and
  // the missing lines can be traced to it.
  ServiceLocator::SetDailyLeaderboardManager(&features);
  ServiceLocator::SetAchievements(nullptr);
  EXPECT_EQ(MatchEnd(Outcome::Won), (Lines{"Daily HighScore 1500", "Daily TotalScore 1500",
                                           "Command IncrementWeeklyWinsCommand {report_step { match_id: \"srv\" step: "
                                           "\"weekly-wins\" report_key: \"srv#*\" }}",
                                           "Daily Wins 1"}));

  Local(game::HighScoreEvent, 9);
  ServiceLocator::SetAchievements(&features);
  ServiceLocator::SetHighScoreEventManager(nullptr);
  EXPECT_EQ(MatchEnd(Outcome::Won),
            (Lines{"TryScore PlayHighScoreEvent none x1", "TryScore PlayAnyScoreEvent none x1"}))
      << "without the event there is neither its score nor its finish command";

  // A won duel journey writes a single line, to the feature removed next, so the journal ends up
  // empty.
  Local(game::DuelJourney);
  ServiceLocator::SetDuelJourney(nullptr);
  EXPECT_TRUE(MatchEnd(Outcome::Won).empty());
}

TEST_F(MatchAchievementHooksTest, AFailingReportEndsTheHookWithItsFault) {
  Server(1500, 1200);
  features.FailOn = game::CompleteMatch;
  // The task is kept and the loop pumped by hand, so that the fault can be read from the task
  // afterwards.
  const Engine::Task<void> task = handler.HandleMatchEndAchievements(Summary(Outcome::Won));
  // Pumping on after the failure gives any further report the chance to appear; the journal size
  // of 1 checked below shows that none did.
  for (int i = 0; i < 5; ++i) bed.Loop().Pump();
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(std::rethrow_exception(task.Exception()), std::runtime_error);
  // The failing report is itself written to the journal, which is why one line is expected and not
  // zero.
  ASSERT_EQ(features.Journal.size(), 1u) << "nothing after the failed report";
  EXPECT_NE(features.Journal[0].find("(fails)"), std::string::npos);
}

}  // namespace
}  // namespace Vevidu::Game
