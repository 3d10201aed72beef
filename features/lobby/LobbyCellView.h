#pragma once

#include <memory>

#include "ui/widgets/BaseScrollerCellView.h"
#include "ui/widgets/IScrollerCellView.h"

namespace Vevidu::Game {

// A row view of the lobby's list: typed by its record, and reachable by the
// list through the kind-free row interface.
template <class T>
class LobbyCellView : public BaseScrollerCellView<T>, public IScrollerCellView {
 public:
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override {
    BaseScrollerCellView<T>::Setup(std::move(cellData));
    Render();
  }
  float GetSize() const override { return BaseScrollerCellView<T>::GetSize(); }

 protected:
  virtual void Render() = 0;
};

}  // namespace Vevidu::Game
