/*
 * Turns a window id into gem positions. One generator is seeded with the id and passed from door
 * to door, and for each board a recursive search marks footprints on a grid, undoing a mark when
 * the gems after it find no room. The shuffles are the only draws, so a layout depends also on the
 * boards laid out before it.
 */
#include "features/rewards/temple/TempleGemLayout.h"

#include <cmath>
#include <cstddef>

#include "common/ListExtensions.h"
#include "common/random/SeededRandom.h"
#include "engine/core/Logger.h"

namespace Vevidu::Game {

namespace {

// Cell marks of one board, row-major: 1 where a placed gem lies.
class Marks {
 public:
  explicit Marks(std::int32_t size) : size_(size), cells_(static_cast<std::size_t>(size) * size, 0) {}

  bool Fits(TempleCell origin, TempleGemFootprint gem) const {
    // The bounds go first, since the loops below index cells without a check: on a board of size
    // 4, a gem of width 2 at column 3 gives 5 and is refused.
    if (origin.Row + gem.Height > size_ || origin.Column + gem.Width > size_) return false;
    for (std::int32_t r = origin.Row; r < origin.Row + gem.Height; ++r) {
      for (std::int32_t c = origin.Column; c < origin.Column + gem.Width; ++c) {
        if (At(r, c) != 0) return false;
      }
    }
    return true;
  }

  void Mark(TempleCell origin, TempleGemFootprint gem, char value) {
    for (std::int32_t r = origin.Row; r < origin.Row + gem.Height; ++r) {
      for (std::int32_t c = origin.Column; c < origin.Column + gem.Width; ++c) At(r, c) = value;
    }
  }

  std::int32_t Size() const { return size_; }

 private:
  char& At(std::int32_t r, std::int32_t c) { return cells_[static_cast<std::size_t>(r) * size_ + c]; }
  char At(std::int32_t r, std::int32_t c) const { return cells_[static_cast<std::size_t>(r) * size_ + c]; }

  std::int32_t size_;
  std::vector<char> cells_;
};

bool PlaceGems(Marks& marks, const std::vector<TempleGemFootprint>& gems, std::size_t index,
               std::vector<TempleCell>& origins, Common::SeededRandom& generator) {
  if (index == gems.size()) return true;
  const TempleGemFootprint gem = gems[index];
  std::vector<TempleCell> candidates;
  // Candidates are gathered row by row before the shuffle; another scan order would give other
  // layouts from the same seed.
  for (std::int32_t r = 0; r < marks.Size(); ++r) {
    for (std::int32_t c = 0; c < marks.Size(); ++c) {
      if (marks.Fits({r, c}, gem)) candidates.push_back({r, c});
    }
  }
  if (candidates.empty()) return false;
  Common::ListExtensions::Shuffle(candidates, generator);
  for (const TempleCell origin : candidates) {
    marks.Mark(origin, gem, 1);
    if (PlaceGems(marks, gems, index + 1, origins, generator)) {
      // Written only as a successful search unwinds, so a failed one leaves the origins at their
      // defaults.
      origins[index] = origin;
      return true;
    }
    // Takes the gem off again, so the next candidate meets the board as it was on entry.
    marks.Mark(origin, gem, 0);
  }
  return false;
}

}  // namespace

std::int32_t TempleGemLayout::GridSize(std::int32_t tileCount) {
  // The fraction is dropped: 24 tiles give about 4.9 and so a board of size 4.
  return static_cast<std::int32_t>(std::sqrt(static_cast<float>(tileCount)));
}

TempleDoorLayout TempleGemLayout::RandomizeGems(std::int32_t gridSize, const std::vector<TempleGemFootprint>& gems,
                                                Common::SeededRandom& generator) {
  Marks marks(gridSize);
  std::vector<TempleCell> origins(gems.size());
  if (!PlaceGems(marks, gems, 0, origins, generator)) return std::nullopt;
  return origins;
}

std::vector<TempleDoorLayout> TempleGemLayout::LayOutDoors(std::int32_t windowId,
                                                           const std::vector<TempleBoard>& boards) {
  Common::SeededRandom generator(windowId);
  std::vector<TempleDoorLayout> doors;
  doors.reserve(boards.size());
  for (const TempleBoard& board : boards) {
    doors.push_back(RandomizeGems(GridSize(board.TileCount), board.Gems, generator));
    if (!doors.back()) Engine::Logger::Get("Vevidu.Game.TempleGemLayout").Error("Failed to randomize!");
  }
  return doors;
}

bool TempleGemLayout::Covers(TempleCell origin, TempleGemFootprint gem, TempleCell cell) {
  return cell.Row >= origin.Row && cell.Row < origin.Row + gem.Height && cell.Column >= origin.Column &&
         cell.Column < origin.Column + gem.Width;
}

}  // namespace Vevidu::Game
