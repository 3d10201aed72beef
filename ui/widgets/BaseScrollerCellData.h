#pragma once

#include <cstdint>

namespace Vevidu::Game {

// The data of one scroller cell; the list's owner picks the cell's kind by `type`.
struct BaseScrollerCellData {
  virtual ~BaseScrollerCellData() = default;
  std::int32_t type = 0;
};

}  // namespace Vevidu::Game
