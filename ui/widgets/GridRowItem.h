#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/CellView.h"
#include "ui/widgets/GridCellItem.h"
#include "ui/widgets/GridRowData.h"

namespace Vevidu::Game {

class ScrollingGridView;

// A scroller cell holding one grid row: a copy of the canonical cell a
// column, of which those past the row's items are hidden.
class GridRowItem : public Engine::CellView {
  ENGINE_COMPONENT(GridRowItem)
  ENGINE_REFS(CellView, CanonicalItem, SpawnedItems, ContainingView)
 public:
  Engine::Ref<GridCellItem> CanonicalItem;
  std::vector<Engine::Ref<GridCellItem>> SpawnedItems;
  Engine::Ref<ScrollingGridView> ContainingView;

  void SpawnItems(int count);
  virtual void SetData(const GridRowData& rowData, ScrollingGridView* containingView);
};

}  // namespace Vevidu::Game
