#pragma once

namespace Vevidu::Game {

// One item of a scrolling grid.
struct GridCellData {
  virtual ~GridCellData() = default;
};

}  // namespace Vevidu::Game
