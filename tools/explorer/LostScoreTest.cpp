#include "tools/explorer/LostScore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/commands/commands.pb.h"
#include "match/commands/SettleMatchEndReportCommand.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Figures = LostScore::Figures;

constexpr std::int64_t kEvent = 4101;
constexpr std::int64_t kPlayer = 21;
constexpr std::int64_t kEarlierPlayer = 20;

Figures Points(std::int64_t score) { return {.Events = {{{kEvent, "Points"}, score}}}; }
Figures League(std::int64_t season, std::int64_t points) { return {.League = {{season, points}}}; }
UnsentScores UnsentPoints(std::int64_t score) { return {.Events = {{{kEvent, "Points"}, score}}}; }

struct Case {
  const char* name;
  Figures atARest;
  Figures kept;
  Figures counted;
  UnsentScores unsent;
  std::vector<std::string> found;
  std::int64_t restedAs = kPlayer;  // the player the game showed at the rest; the walk ends with kPlayer
};

void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

class LostScoreTest : public testing::TestWithParam<Case> {};

TEST_P(LostScoreTest, HoldsWhatTheGameKeepsAgainstWhatTheServicesCounted) {
  const Case& each = GetParam();
  LostScore scores;
  scores.Note(each.restedAs, each.atARest);
  EXPECT_EQ(scores.Hold(kPlayer, each.kept, each.counted, each.unsent), each.found);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, LostScoreTest,
    testing::Values(
        Case{"Counted", Points(80), Points(120), Points(120), {}, {}},
        Case{"NeverCounted",
             Points(80),
             Points(120),
             Points(100),
             {},
             {"event 4101 (its score \"Points\"): the game keeps 120, the services counted 100 and the game holds 0 "
              "unsent"}},
        // What the game holds to send again makes up the difference.
        Case{"HeldUnsent", Points(80), Points(120), Points(100), UnsentPoints(20), {}},
        Case{"CountedPastWhatTheGameKeeps",
             {},
             Points(100),
             Points(120),
             {},
             {"event 4101 (its score \"Points\"): the game keeps 100, the services counted 120 and the game holds 0 "
              "unsent"}},
        // A restart read the services' figure back: the game kept more at a rest than the services ever counted.
        Case{"KeptMoreAtARestThanCounted",
             Points(120),
             Points(100),
             Points(100),
             {},
             {"event 4101 (its score \"Points\"): the game keeps 100 (120 at its most at a rest), the services "
              "counted 100 and the game holds 0 unsent"}},
        // The event ended after the rest: what the game kept there must have been counted.
        Case{"EndedAfterTheRestCounted", Points(120), {}, Points(120), {}, {}},
        Case{"EndedAfterTheRestNeverCounted",
             Points(120),
             {},
             Points(90),
             {},
             {"event 4101 (its score \"Points\"): the game kept (120 at its most at a rest), the services counted 90 "
              "and the game holds 0 unsent"}},
        Case{"TheLeaguesPointsNeverCounted",
             League(3, 20),
             League(3, 50),
             League(3, 40),
             {},
             {"the league's season 3: the game keeps 50, the services counted 40 and the game holds 0 unsent"}},
        Case{"TheLeaguesPointsHeldUnsent", League(3, 20), League(3, 50), League(3, 40), {.League = 10}, {}},
        // A season the services closed is the season's end's to settle.
        Case{"ASeasonTheServicesClosed", League(2, 30), League(3, 5), League(3, 5), {}, {}},
        // The record was forgotten for a new account after the rest: the services counted the earlier player's
        // scores for that player, and the new one has none of its own yet.
        Case{"AnEarlierPlayersRest", Points(120), {}, {}, {}, {}, kEarlierPlayer},
        Case{"AnEarlierPlayersRestThenTheNewOnesScoreNeverCounted",
             Points(120),
             Points(30),
             Points(10),
             {},
             {"event 4101 (its score \"Points\"): the game keeps 30, the services counted 10 and the game holds 0 "
              "unsent"},
             kEarlierPlayer}));

using Report = game::MatchEndReport;

// The score event's tries the game resolves after a rest, each under its report's key, against the services' count.
struct TriesCase {
  const char* name;
  Report::Kind kind;
  std::vector<std::pair<std::string, std::int32_t>> tries;  // by report key, as resolved; a key twice is a rerun
  bool finished;
  std::int64_t counted;
  std::int64_t unsent;
  std::vector<std::string> found;
};

void PrintTo(const TriesCase& each, std::ostream* out) { *out << each.name; }

class LostScoreTriesTest : public testing::TestWithParam<TriesCase> {};

// The game kept 100 at its rest before the tries; its figure at the end is the services' and what it holds unsent.
TEST_P(LostScoreTriesTest, HoldsTheServicesCountAgainstTheGamesOwnTries) {
  const TriesCase& each = GetParam();
  Game::Player player;
  player.Record().set_id(kPlayer);
  LostScore scores;
  scores.Note(kPlayer, Points(100));
  for (const auto& [key, total] : each.tries) {
    game::PlayerCommand resolved;
    Report& report = *resolved.mutable_resolved_match()->mutable_report();
    report.set_match_id("total_score_event");
    report.set_key(key);
    report.set_kind(each.kind);
    report.set_event_id(kEvent);
    report.set_total(total);
    game::PlayerCommandResult first = game::PlayerCommandResultOK();
    first.mutable_resolved_match_result();
    scores.Heard(resolved, first, player);
    if (each.finished) {
      scores.Heard(Game::SettleMatchEndReportCommand::CreateFinished(key), game::PlayerCommandResultOK(), player);
    }
  }
  EXPECT_EQ(scores.Hold(kPlayer, Points(each.counted + each.unsent), Points(each.counted), UnsentPoints(each.unsent)),
            each.found);
}

INSTANTIATE_TEST_SUITE_P(
    Tries, LostScoreTriesTest,
    testing::Values(
        TriesCase{"TotalScoreTriesCounted", Report::TOTAL_SCORE_EVENT, {{"t#1", 300}, {"t#2", 200}}, true, 600, 0, {}},
        // The second try sent under the first one's token: the services took it for a repeat.
        TriesCase{"TotalScoreSecondTryNeverCounted",
                  Report::TOTAL_SCORE_EVENT,
                  {{"t#1", 300}, {"t#2", 200}},
                  true,
                  400,
                  0,
                  {"event 4101 (its score \"Points\"): its 2 tries scored 500 on 100, the services counted 400 and "
                   "the game holds 0 unsent"}},
        TriesCase{
            "TotalScoreTryHeldUnsent", Report::TOTAL_SCORE_EVENT, {{"t#1", 300}, {"t#2", 200}}, true, 400, 200, {}},
        // A kill's rerun of one resolution is one try.
        TriesCase{"OneResolutionRunTwice", Report::TOTAL_SCORE_EVENT, {{"t#1", 300}, {"t#1", 300}}, true, 400, 0, {}},
        // A report not finished has not owed its score yet.
        TriesCase{"TriesNotFinished", Report::TOTAL_SCORE_EVENT, {{"t#1", 300}}, false, 100, 0, {}},
        TriesCase{"HighScoreBestCounted", Report::HIGH_SCORE_EVENT, {{"h#1", 300}, {"h#2", 500}}, true, 500, 0, {}},
        TriesCase{"HighScoreLaterBestNeverCounted",
                  Report::HIGH_SCORE_EVENT,
                  {{"h#1", 300}, {"h#2", 500}},
                  true,
                  300,
                  0,
                  {"event 4101 (its score \"Points\"): its 2 tries scored 500 at best on 100, the services counted "
                   "300 and the game holds 0 unsent"}}));

}  // namespace
}  // namespace Vevidu::Tools::Explorer
