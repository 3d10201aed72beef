/*
 * Clones one template cell into a row's columns, then fills those cells for the row being shown;
 * SpawnItems has to run before SetData, which takes its column count from the spawned cells.
 */
#include "ui/widgets/GridRowItem.h"

#include <string>

#include "engine/scene/Node.h"
#include "ui/widgets/ScrollingGridView.h"

namespace Vevidu::Game {

void GridRowItem::SpawnItems(int count) {
  SpawnedItems.clear();
  if (!CanonicalItem) return;
  for (int j = 0; j < count; ++j) {
    Engine::Node& copy = Engine::Node::Clone(CanonicalItem->GetNode(), &GetNode());
    copy.SetName(CanonicalItem->GetNode().Name() + std::to_string(j));
    SpawnedItems.emplace_back(copy.GetComponent<GridCellItem>());
  }
  CanonicalItem->GetNode().SetActive(false);
}

void GridRowItem::SetData(const GridRowData& rowData, ScrollingGridView* containingView) {
  ContainingView = containingView;
  const int columns = static_cast<int>(SpawnedItems.size());
  for (int j = 0; j < columns; ++j) {
    GridCellItem* cell = SpawnedItems[static_cast<std::size_t>(j)].Get();
    if (!cell) continue;
    // With 7 items in rows of 3, the last row holds one item, so j = 1 and j = 2 are hidden.
    const bool shown = j < static_cast<int>(rowData.CellData.size());
    if (cell->GetNode().ActiveSelf() != shown) cell->GetNode().SetActive(shown);
    if (shown) {
      // The cell index counts across the whole grid: with 3 columns, row 2 and j = 1 give 2 * 3 +
      // 1 = 7.
      cell->SetData(rowData.CellData[static_cast<std::size_t>(j)], rowData.RowIndex, rowData.RowIndex * columns + j,
                    this, containingView);
    }
  }
}

}  // namespace Vevidu::Game
