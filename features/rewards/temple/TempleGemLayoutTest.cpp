/*
 * Checks the gem layouts at two levels: a text transcript compared with a stored golden file pins
 * the exact positions, while other tests check rules that hold for whatever positions are drawn,
 * such as no overlap and no gem past the edge. The sample boards come from TempleBoards, whereas
 * the failure case builds its own.
 */
#include "features/rewards/temple/TempleGemLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "features/rewards/temple/TempleBoards.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kWindowId = 1767571200;

// Every door of a window from one generator, in door order, as a screen lays them out.
std::vector<TempleDoorLayout> LayOut(std::int32_t seed, const std::vector<TempleBoard>& boards) {
  return TempleGemLayout::LayOutDoors(seed, boards);
}

std::vector<TempleBoard> SampleBoards() { return {TempleBoards::Doors().begin(), TempleBoards::Doors().end()}; }

// Writes one line for each gem, with doors and gems numbered from 1, so a golden mismatch shows
// which gem moved. A door without a layout is written as such and skipped, as its optional holds
// nothing to read.
std::string Transcript(std::int32_t seed, const std::vector<TempleBoard>& boards) {
  std::ostringstream text;
  text << "window " << seed << "\n";
  const auto doors = LayOut(seed, boards);
  for (std::size_t d = 0; d < doors.size(); ++d) {
    const std::int32_t n = TempleGemLayout::GridSize(boards[d].TileCount);
    text << "door " << d + 1 << " (" << n << "x" << n << ")\n";
    if (!doors[d]) {
      text << "  no layout\n";
      continue;
    }
    for (std::size_t g = 0; g < boards[d].Gems.size(); ++g) {
      const TempleGemFootprint gem = boards[d].Gems[g];
      text << "  gem " << g + 1 << " " << gem.Width << "x" << gem.Height << " at row " << (*doors[d])[g].Row
           << ", column " << (*doors[d])[g].Column << "\n";
    }
  }
  return text.str();
}

// A file that cannot be opened yields an empty string, which never equals a transcript, as that
// starts with its window line.
std::string ReadGolden() {
  std::ifstream in(VEVIDU_TEMPLE_GOLDEN, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Set VEVIDU_UPDATE_GOLDEN to rewrite the file after a change that is meant
// to move the gems (it moves them for every window under way).
TEST(TempleGemLayoutTest, MatchesTheGoldenLayouts) {
  const std::string transcript = Transcript(kWindowId, SampleBoards());
  // The temporary stream closes at the end of this statement, so the reads below see the new text
  // and an updating run passes the first check if the write succeeded.
  if (std::getenv("VEVIDU_UPDATE_GOLDEN") != nullptr)
    std::ofstream(VEVIDU_TEMPLE_GOLDEN, std::ios::binary) << transcript;
  EXPECT_EQ(transcript, ReadGolden());
  // The check can fail: another window lays the gems out elsewhere.
  EXPECT_NE(Transcript(kWindowId + 604800, SampleBoards()), ReadGolden());
}

TEST(TempleGemLayoutTest, TheSameWindowAlwaysGivesTheSameGems) {
  EXPECT_EQ(LayOut(kWindowId, SampleBoards()), LayOut(kWindowId, SampleBoards()));
}

TEST(TempleGemLayoutTest, GemsNeverShareACellAndStayOnTheirBoard) {
  const std::vector<TempleBoard> boards = SampleBoards();
  // Fifty seeds, from kWindowId up; the bound is 1797811200, which still fits in std::int32_t.
  for (std::int32_t seed = kWindowId; seed < kWindowId + 50 * 604800; seed += 604800) {
    SCOPED_TRACE(seed);
    const auto doors = LayOut(seed, boards);
    for (std::size_t d = 0; d < doors.size(); ++d) {
      // ASSERT ends the test here, before an empty optional would be read; the bounds below
      // likewise guard the index into covered.
      ASSERT_TRUE(doors[d].has_value());
      const std::int32_t n = TempleGemLayout::GridSize(boards[d].TileCount);
      std::vector<int> covered(static_cast<std::size_t>(n * n), 0);
      for (std::size_t g = 0; g < boards[d].Gems.size(); ++g) {
        const TempleCell origin = (*doors[d])[g];
        const TempleGemFootprint gem = boards[d].Gems[g];
        ASSERT_GE(origin.Row, 0);
        ASSERT_GE(origin.Column, 0);
        ASSERT_LE(origin.Row + gem.Height, n);
        ASSERT_LE(origin.Column + gem.Width, n);
        for (std::int32_t r = origin.Row; r < origin.Row + gem.Height; ++r) {
          for (std::int32_t c = origin.Column; c < origin.Column + gem.Width; ++c) {
            // Counts before comparing, so a second gem on a cell gives 2 and fails.
            EXPECT_EQ(++covered[static_cast<std::size_t>(r * n + c)], 1)
                << "door " << d + 1 << " cell " << r << "," << c;
          }
        }
      }
    }
  }
}

TEST(TempleGemLayoutTest, AnImpossibleBoardLeavesTheNextDoorLaidOut) {
  // Two 2x2 gems cannot share a 3x3 board; the search backtracks through every candidate.
  std::vector<TempleBoard> boards = {{9, {{2, 2}, {2, 2}}}, {16, {{2, 1}, {1, 2}}}};
  Engine::TestLogSink log;
  // Each of the four origins for a 2x2 gem on the first board covers the middle cell, so the
  // second gem finds no candidate after any of them.
  const auto doors = LayOut(kWindowId, boards);
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{"Failed to randomize!"});
  EXPECT_FALSE(doors[0].has_value());
  ASSERT_TRUE(doors[1].has_value());
  EXPECT_EQ(doors[1]->size(), 2U);
}

TEST(TempleGemLayoutTest, GridSizeIsTheWholeSquareRoot) {
  struct Case {
    std::int32_t tiles;
    std::int32_t size;
  };
  // 15 and 24 sit just below a square and show that the root is cut, not rounded: 24 gives about
  // 4.9 and must yield 4.
  for (const Case c : std::vector<Case>{{0, 0}, {1, 1}, {15, 3}, {16, 4}, {24, 4}, {25, 5}, {36, 6}}) {
    EXPECT_EQ(TempleGemLayout::GridSize(c.tiles), c.size) << c.tiles;
  }
}

TEST(TempleGemLayoutTest, CoversEveryCellOfAFootprintAndNoOther) {
  const TempleCell origin{1, 2};
  // The 3x1 and 1x3 gems catch a swap of width and height: the first covers row 1, columns 2 to 4,
  // the second column 2, rows 1 to 3.
  for (const TempleGemFootprint gem : {TempleGemFootprint{3, 1}, TempleGemFootprint{1, 3}, TempleGemFootprint{2, 2}}) {
    for (std::int32_t r = 0; r < 6; ++r) {
      for (std::int32_t c = 0; c < 6; ++c) {
        const bool inside = r >= 1 && r < 1 + gem.Height && c >= 2 && c < 2 + gem.Width;
        EXPECT_EQ(TempleGemLayout::Covers(origin, gem, {r, c}), inside) << gem.Width << "x" << gem.Height;
      }
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
