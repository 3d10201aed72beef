/*
 * Runs the puzzle database against the sample assets under VEVIDU_WORDS_DATA_DIR, covering picks
 * with exclusions, group lookup with its error logs, and the reading of a board. Each test loads
 * its own database, so groups added in one don't reach another. Random picks are checked as the
 * set of results over a fixed range of seeds, which keeps them repeatable.
 */
#include "features/words/WordScramblePuzzleDatabase.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/TestLogSink.h"

namespace Vevidu::Game {
namespace {

WordScramblePuzzleDatabase Sample() { return WordScramblePuzzleDatabase::Load(VEVIDU_WORDS_DATA_DIR); }

// The puzzles a pick can yield, over enough seeds to see every candidate of three.
std::set<std::string> Picks(const WordScramblePuzzleDatabase& database, const std::string& group,
                            const std::vector<std::string>* excluded) {
  std::set<std::string> picks;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    Engine::Random::InitState(seed);
    // A failed pick enters the set as "none", so it shows up as a mismatch instead of being lost.
    picks.insert(database.PickPuzzleId(group, "en-US", excluded).value_or("none"));
  }
  return picks;
}

TEST(WordScramblePuzzleDatabaseTest, PicksLeaveOutTheExclusionsUnlessEveryPuzzleIsExcluded) {
  const WordScramblePuzzleDatabase database = Sample();
  const std::vector<std::string> tideAndOak = {"tide", "oak"};
  const std::vector<std::string> all = {"oak", "tide", "mole"};
  const std::vector<std::string> none;
  struct Case {
    const char* name;
    const char* group;
    const std::vector<std::string>* excluded;
    std::set<std::string> picks;
  };
  // The "starter" group is sequential and begins with tide, while "random" draws. With tide and
  // oak excluded one puzzle is left, so both must give mole under each seed.
  const std::vector<Case> cases = {
      {"sequential, two excluded", "starter", &tideAndOak, {"mole"}},
      {"random, two excluded", "random", &tideAndOak, {"mole"}},
      {"sequential, all excluded: any of the group", "starter", &all, {"tide", "mole", "oak"}},
      {"random, all excluded", "random", &all, {"tide", "mole", "oak"}},
      {"sequential, no exclusions: the first", "starter", nullptr, {"tide"}},
      {"sequential, empty exclusions", "starter", &none, {"tide"}},
      {"random, no exclusions: any", "random", nullptr, {"tide", "mole", "oak"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Picks(database, c.group, c.excluded), c.picks) << c.name;
  }
  // This is false although PickPuzzleId still returns an id for the same exclusions, so it tells a
  // used-up group from one with fresh puzzles.
  EXPECT_FALSE(database.AnyNonExcludedPuzzles("starter", "en-US", &all));
  EXPECT_TRUE(database.AnyNonExcludedPuzzles("starter", "en-US", &tideAndOak));
  EXPECT_TRUE(database.AnyNonExcludedPuzzles("starter", "en-US", nullptr));
}

TEST(WordScramblePuzzleDatabaseTest, AGroupIsKnownByIdAndLocaleAndAMissingOneIsReported) {
  Engine::TestLogSink log;
  WordScramblePuzzleDatabase database = Sample();
  EXPECT_EQ(database.GetPuzzleGroup("random", "fr")->folder, "daily");
  EXPECT_EQ(database.GetPuzzleGroup("starter", "fr"), nullptr);
  EXPECT_FALSE(database.PickPuzzleId("nope", "en-US", nullptr));
  EXPECT_EQ(log.Matching("Failed to find group nope").size(), 1u);
  EXPECT_FALSE(database.AnyNonExcludedPuzzles("nope", "en-US", nullptr));
  // The count is still one, from the pick above: AnyNonExcludedPuzzles asks for the list with
  // errors suppressed.
  EXPECT_EQ(log.Matching("Failed to find group nope").size(), 1u) << "suppressed";

  database.AddPuzzle("fresh", "en-US", "oak", "scramble");
  database.AddPuzzle("fresh", "en-US", "oak", "elsewhere");
  const auto* fresh = database.GetPuzzleGroup("fresh", "en-US");
  EXPECT_EQ(fresh->puzzleIds, (std::vector<std::string>{"oak", "oak"}));
  EXPECT_EQ(fresh->folder, "scramble") << "an existing group keeps its folder";
  EXPECT_FALSE(fresh->pickSequentially);
  // AddPuzzle can't make a group without ids, so this one is pushed directly. The push may move
  // the groups, so fresh must not be used after it.
  database.puzzleGroups.push_back({"empty", "en-US", "scramble", false, {}});
  EXPECT_FALSE(database.PickPuzzleId("empty", "en-US", nullptr));
  EXPECT_EQ(log.Matching("There are 0 puzzles with board in group empty").size(), 1u);
  EXPECT_FALSE(database.GetPuzzleList("empty", "en-US", true));
}

TEST(WordScramblePuzzleDatabaseTest, APuzzleIsReadColumnByColumn) {
  Engine::TestLogSink log;
  WordScramblePuzzleDatabase database = Sample();
  EXPECT_EQ(WordScramblePuzzleDatabase::GetPuzzlePath("scramble", "en-US", "tide"), "Data/Puzzles/scramble/en-US/tide");
  const auto tide = database.GetPuzzleData("starter", "en-US", "tide");
  ASSERT_TRUE(tide);
  ASSERT_EQ(tide->boardWidth, 3);
  ASSERT_EQ(tide->boardHeight, 2);
  std::string rows;
  for (int row = 0; row < tide->boardHeight; ++row) {
    for (int col = 0; col < tide->boardWidth; ++col) rows += tide->GetLetterAt(row, col);
    rows += '/';
  }
  // The board is stored as T, E, I, D, S, O with a height of 2. Row 0 takes entries 0, 2 and 4,
  // giving TIS, and row 1 takes 1, 3 and 5, giving EDO.
  EXPECT_EQ(rows, "TIS/EDO/");
  // Row 1, column 2 is entry 1 + 2 x 2 = 5.
  EXPECT_EQ(tide->GetLetterAt(1, 2), tide->board[5]);
  // Columns run from 0 to 2, so 3 is the first one outside the board.
  EXPECT_EQ(tide->GetLetterAt(0, 3), "");
  EXPECT_EQ(log.Matching("Row 0 Col 3 out of bounds").size(), 1u);
  // Positions index the stored board in spelling order: D is entry 3, O is 5, S is 4 and E is 1.
  EXPECT_EQ(tide->GetWord("DOSE")->positions, (std::vector<std::int32_t>{3, 5, 4, 1}));
  EXPECT_EQ(tide->GetWord("dose"), nullptr) << "words compare exactly";
  EXPECT_FALSE(database.GetPuzzleData("starter", "en-US", "missing"));
  EXPECT_FALSE(database.GetPuzzleData("nope", "en-US", "tide"));
}

}  // namespace
}  // namespace Vevidu::Game
