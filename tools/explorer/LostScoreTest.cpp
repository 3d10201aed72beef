#include "tools/explorer/LostScore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace Vevidu::Tools::Explorer
