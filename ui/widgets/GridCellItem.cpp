/*
 * Stores a cell's item, position and owners before calling OnNewDataReceived, so an override can
 * read them; the hook runs even when the same item is set again.
 */
#include "ui/widgets/GridCellItem.h"

#include <utility>

#include "ui/widgets/GridRowItem.h"
#include "ui/widgets/ScrollingGridView.h"

namespace Vevidu::Game {

void GridCellItem::SetData(std::shared_ptr<GridCellData> data, int row, int cellIndex, GridRowItem* containingRow,
                           ScrollingGridView* containingView) {
  Data = std::move(data);
  RowIndex = row;
  CellIndex = cellIndex;
  ContainingRow = containingRow;
  ContainingView = containingView;
  OnNewDataReceived();
}

}  // namespace Vevidu::Game
