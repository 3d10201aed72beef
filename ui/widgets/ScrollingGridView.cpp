/*
 * Feeds a recycling scroller with rows of grid cells. Init prepares the row template and registers
 * this grid as the scroller's delegate, so it comes before Populate. Populate regroups the items
 * into rows_ and reloads the scroller, which asks the delegate methods for the row count, height
 * and views.
 */
#include "ui/widgets/ScrollingGridView.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "common/Guid.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

void ScrollingGridView::Init() {
  if (RowPrefab) {
    Engine::Node& original = RowPrefab->GetNode();
    Engine::Node& copy = Engine::Node::Clone(original, &original);
    GeneratedPrefab = copy.GetComponent<GridRowItem>();
    GeneratedPrefab->cellIdentifier = Common::Guid::NewGuid();
    copy.SetActive(false);
    // The columns are spawned on the inactive copy, so each row view made from it already has its
    // cells.
    GeneratedPrefab->SpawnItems(CellsPerRow);
    original.SetActive(false);
    copy.SetActive(false);
  }
  if (Scroller) {
    Scroller->SetDelegate(this);
    Scroller->Init();
  }
}

void ScrollingGridView::Populate(const std::vector<std::shared_ptr<GridCellData>>& cellData) {
  rows_.clear();
  std::deque<std::shared_ptr<GridCellData>> remaining(cellData.begin(), cellData.end());
  // With 0 the size check below would never match and all items would end up in one row.
  const auto perRow = static_cast<std::size_t>(std::max<std::int32_t>(1, CellsPerRow));
  GridRowData row;
  while (!remaining.empty()) {
    row.CellData.push_back(remaining.front());
    remaining.pop_front();
    if (row.CellData.size() == perRow) {
      rows_.push_back(std::move(row));
      row = GridRowData{};
      // The index equals the number of rows already stored, so it matches the row's position in
      // rows_.
      row.RowIndex = static_cast<std::int32_t>(rows_.size());
    }
  }
  // Keeps a short last row: 7 items at 3 per row give 3, 3 and 1. After an exact multiple the row
  // is empty and is dropped.
  if (!row.CellData.empty()) rows_.push_back(std::move(row));
  if (Scroller) Scroller->ReloadData(0);
}

void ScrollingGridView::SnapToCell(int index, std::function<void()> callback) {
  // Without a scroller the callback is not called.
  if (!Scroller) return;
  Scroller->JumpToDataIndex(index, 0, 0, true, Engine::Ease::Linear, 0, std::move(callback),
                            Engine::RecyclingScroller::LoopJumpDirection::Closest);
}

int ScrollingGridView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(rows_.size());
}

float ScrollingGridView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int /*dataIndex*/) {
  return RowHeight;
}

Engine::CellView* ScrollingGridView::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex,
                                                 int /*cellIndex*/) {
  if (!GeneratedPrefab) return nullptr;
  auto* row = dynamic_cast<GridRowItem*>(scroller.GetCellView(*GeneratedPrefab));
  // The index must be below the count from GetNumberOfCells; views are reused, so the data is set
  // on each request.
  if (row) row->SetData(rows_[static_cast<std::size_t>(dataIndex)], this);
  return row;
}

}  // namespace Vevidu::Game
