/*
 * Adds no members to the base cell view and only binds it to the base data type.
 */
#pragma once

#include "ui/widgets/BaseScrollerCellData.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Vevidu::Game {

// A blank cell.
class EmptyScrollerCellView : public BaseScrollerCellView<BaseScrollerCellData> {
  ENGINE_COMPONENT(EmptyScrollerCellView)
};

}  // namespace Vevidu::Game
