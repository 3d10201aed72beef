#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/GridCellData.h"

namespace Vevidu::Game {

class GridRowItem;
class ScrollingGridView;

// One cell of a grid row. Unlike a list cell it is drawn every time it is given data.
class GridCellItem : public Engine::Component {
  ENGINE_COMPONENT(GridCellItem)
  ENGINE_REFS(Component, ContainingRow, ContainingView)
 public:
  std::shared_ptr<GridCellData> Data;
  std::int32_t RowIndex = 0;
  std::int32_t CellIndex = 0;
  Engine::Ref<GridRowItem> ContainingRow;
  Engine::Ref<ScrollingGridView> ContainingView;

  virtual void SetData(std::shared_ptr<GridCellData> data, int row, int cellIndex, GridRowItem* containingRow,
                       ScrollingGridView* containingView);
  virtual void OnNewDataReceived() {}
};

}  // namespace Vevidu::Game
