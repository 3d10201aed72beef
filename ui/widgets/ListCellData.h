#pragma once

#include <cstdint>

namespace Vevidu::Game {

// One item of a scrolling list; Populate writes its position in the list.
struct ListCellData {
  virtual ~ListCellData() = default;
  std::int32_t CellIndex = 0;
};

}  // namespace Vevidu::Game
