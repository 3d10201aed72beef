#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/CellView.h"
#include "ui/widgets/ListCellData.h"

namespace Vevidu::Game {

class ScrollingListView;

// A cell of a scrolling list. It is drawn (OnNewDataReceived) only when it
// is given a different item object; owners call Refresh to redraw in place.
class ListCellItem : public Engine::CellView {
  ENGINE_COMPONENT(ListCellItem)
  ENGINE_REFS(CellView, ContainingView)
 public:
  float CellHeight = 100;
  Engine::Ref<ScrollingListView> ContainingView;
  std::shared_ptr<ListCellData> Data;
  std::int32_t CellIndex = 0;

  virtual void SetData(std::shared_ptr<ListCellData> data, ScrollingListView* containingView);
  virtual void OnNewDataReceived() {}
  virtual void Refresh() {}
};

}  // namespace Vevidu::Game
