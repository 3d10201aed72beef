#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/BaseScrollerCellView.h"
#include "ui/widgets/CarouselScrollerItemData.h"

namespace Vevidu::Game {

// One view of a carousel. Its identifier names its kind, one idle pool a kind.
class CarouselScrollerItem : public BaseScrollerCellView<CarouselScrollerItemData> {
  ENGINE_COMPONENT(CarouselScrollerItem)
  ENGINE_REFS(CellView, canvasGroup_)
 public:
  // Set by the owner, so that an item can ask for a reload.
  std::function<void()> OnRefreshNeeded;

  // Found on the item or added to it on first use.
  Engine::CanvasGroup& CanvasGroup();
  Engine::RectTransform& RectT() { return GetNode().Rect(); }

 private:
  Engine::Ref<Engine::CanvasGroup> canvasGroup_;
};

}  // namespace Vevidu::Game
