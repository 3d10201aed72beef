/*
 * Compares item pointers, not contents, so an item changed in place is not redrawn, though its
 * CellIndex is still copied again.
 */
#include "ui/widgets/ListCellItem.h"

#include <utility>

#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {

void ListCellItem::SetData(std::shared_ptr<ListCellData> data, ScrollingListView* containingView) {
  ContainingView = containingView;
  const std::shared_ptr<ListCellData> previous = std::exchange(Data, std::move(data));
  CellIndex = Data ? Data->CellIndex : 0;
  if (Data != previous) OnNewDataReceived();
}

}  // namespace Vevidu::Game
