#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/ListCellItem.h"

namespace Vevidu::Game {

// A list cell that shows its item's payload on a colour of its index.
class TestListCellItem : public ListCellItem {
  ENGINE_COMPONENT(TestListCellItem)
  ENGINE_REFS(ListCellItem, BackgroundColor, Label)
 public:
  Engine::Ref<Engine::Image> BackgroundColor;
  Engine::Ref<Engine::Label> Label;

  void OnNewDataReceived() override;
};

}  // namespace Vevidu::Game
