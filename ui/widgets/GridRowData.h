#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/widgets/GridCellData.h"

namespace Vevidu::Game {

// The items of one grid row (at most the grid's cells per row) and the row's 0-based index.
struct GridRowData {
  std::vector<std::shared_ptr<GridCellData>> CellData;
  std::int32_t RowIndex = 0;
};

}  // namespace Vevidu::Game
