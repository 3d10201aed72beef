#pragma once

#include <memory>

#include "ui/widgets/BaseScrollerCellData.h"

namespace Vevidu::Game {

// A row template of a list whose owner picks templates by row kind: the
// owner sizes the row and draws it without knowing the view's data type.
class IScrollerCellView {
 public:
  virtual ~IScrollerCellView() = default;
  virtual void Setup(std::shared_ptr<BaseScrollerCellData> cellData) = 0;
  virtual float GetSize() const = 0;
};

}  // namespace Vevidu::Game
