/*
 * Feeds a recycling scroller from a vector of shared items. Populate stores the items and reloads
 * the scroller, which then asks back through the delegate methods for the count, the heights and
 * the cells. Init has to come before Populate, because it is what makes this list the scroller's
 * delegate.
 */
#include "ui/widgets/ScrollingListView.h"

#include <utility>

#include "common/Guid.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

void ScrollingListView::Init() {
  if (Scroller) Scroller->Init();
  if (ListItemPrefab) {
    ListItemPrefab->cellIdentifier = Common::Guid::NewGuid();
    ListItemPrefab->GetNode().SetActive(false);
  }
  if (Scroller) Scroller->SetDelegate(this);
}

void ScrollingListView::Populate(const std::vector<std::shared_ptr<ListCellData>>& cellData) {
  cellData_.clear();
  for (const auto& item : cellData) {
    // The size before the push is the item's index. It is written into the shared item itself, so
    // an item given to two lists keeps the number of the later Populate.
    item->CellIndex = static_cast<std::int32_t>(cellData_.size());
    cellData_.push_back(item);
  }
  if (Scroller) Scroller->ReloadData(0);
}

void ScrollingListView::Refresh() {
  if (!Scroller) return;
  for (int i = 0; i < static_cast<int>(cellData_.size()); ++i) {
    // An item without a view yields null, which the cast passes on, so the loop may run over the
    // whole list.
    if (auto* cell = dynamic_cast<ListCellItem*>(Scroller->GetCellViewAtDataIndex(i))) cell->Refresh();
  }
}

void ScrollingListView::SnapToCell(int index, std::function<void()> callback) {
  if (!Scroller) return;
  Scroller->JumpToDataIndex(index, 0, 0, true, Engine::Ease::Linear, 0, std::move(callback),
                            Engine::RecyclingScroller::LoopJumpDirection::Closest);
}

int ScrollingListView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(cellData_.size());
}

float ScrollingListView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  const auto& item = cellData_[static_cast<std::size_t>(dataIndex)];
  if (CellHeightCallback) {
    const float height = CellHeightCallback(*item);
    if (height > 0) return height;
  }
  return ListItemPrefab ? ListItemPrefab->CellHeight : 0;
}

Engine::CellView* ScrollingListView::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex,
                                                 int /*cellIndex*/) {
  if (!ListItemPrefab) return nullptr;
  auto* cell = dynamic_cast<ListCellItem*>(scroller.GetCellView(*ListItemPrefab));
  if (cell) cell->SetData(cellData_[static_cast<std::size_t>(dataIndex)], this);
  return cell;
}

}  // namespace Vevidu::Game
