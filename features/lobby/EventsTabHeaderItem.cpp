/*
 * Passes the row to the base view first, then copies its header text if data and label exist.
 */
#include "features/lobby/EventsTabHeaderItem.h"

#include <utility>

#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void EventsTabHeaderItem::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView::Setup(std::move(cellData));
  if (data != nullptr && Label) Label->SetText(data->HeaderText);
}

}  // namespace Vevidu::Game
