#pragma once

#include <memory>

#include "engine/ui/CellView.h"
#include "ui/widgets/BaseScrollerCellData.h"

namespace Vevidu::Game {

// A scroller cell view typed by its data record: a refresh draws the data
// again through Setup, and Setup keeps the data only when it is a T.
template <class T>
class BaseScrollerCellView : public Engine::CellView {
  ENGINE_COMPONENT(BaseScrollerCellView)
 public:
  float cellSize = 0;
  std::shared_ptr<T> data;

  void RefreshCellView() override {
    CellView::RefreshCellView();
    Setup(data);
  }
  virtual void Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    data = std::dynamic_pointer_cast<T>(std::move(cellData));
  }
  virtual float GetSize() const { return cellSize; }
};

}  // namespace Vevidu::Game
