#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/GridCellItem.h"

namespace Vevidu::Game {

// A grid cell that shows its item's payload on a colour of its index.
class TestGridCellItem : public GridCellItem {
  ENGINE_COMPONENT(TestGridCellItem)
  ENGINE_REFS(GridCellItem, BackgroundColor, Label)
 public:
  Engine::Ref<Engine::Image> BackgroundColor;
  Engine::Ref<Engine::Label> Label;

  void OnNewDataReceived() override;
};

}  // namespace Vevidu::Game
