#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Vevidu::Common {
class SeededRandom;
}

namespace Vevidu::Game {

// A board cell: row 0 is the first row, column 0 the first column.
struct TempleCell {
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  bool operator==(const TempleCell&) const = default;
};

// A gem's footprint in cells: `Width` columns by `Height` rows.
struct TempleGemFootprint {
  std::int32_t Width = 1;
  std::int32_t Height = 1;
};

// A door's board: a square of cells with the gems hidden under it, in placement order.
struct TempleBoard {
  std::int32_t TileCount = 0;
  std::vector<TempleGemFootprint> Gems;
};

// Each gem's origin in gem order; none when the door's gems could not be laid out.
using TempleDoorLayout = std::optional<std::vector<TempleCell>>;

// Where the gems of a door lie under its tiles. The layout is never saved: it
// is rebuilt from the window's seed every time a board is shown, and only the
// broken cells are stored, so the order of the generator's draws below is
// part of what a saved game means. Changing it moves the gems of windows
// already under way.
class TempleGemLayout {
 public:
  // N of an N × N board: the integer part of the single-precision square root of its cell count.
  static std::int32_t GridSize(std::int32_t tileCount);

  // Each gem's origin (the footprint's first cell) in gem order, found by a
  // depth-first search over shuffled candidates; none when the gems cannot
  // all fit. Every door of a window draws from one generator, in door order.
  static TempleDoorLayout RandomizeGems(std::int32_t gridSize, const std::vector<TempleGemFootprint>& gems,
                                        Common::SeededRandom& generator);
  // Every door of the window whose id seeds the generator, in door order. A
  // door whose gems cannot fit logs "Failed to randomize!" and the next door is
  // still laid out.
  static std::vector<TempleDoorLayout> LayOutDoors(std::int32_t windowId, const std::vector<TempleBoard>& boards);

  static bool Covers(TempleCell origin, TempleGemFootprint gem, TempleCell cell);
};

}  // namespace Vevidu::Game
