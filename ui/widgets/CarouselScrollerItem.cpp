/*
 * The canvas group is looked up only while the kept reference is empty, then reused.
 */
#include "ui/widgets/CarouselScrollerItem.h"

#include "engine/scene/Node.h"

namespace Vevidu::Game {

Engine::CanvasGroup& CarouselScrollerItem::CanvasGroup() {
  if (!canvasGroup_) canvasGroup_ = GetNode().GetOrAddComponent<Engine::CanvasGroup>();
  return *canvasGroup_;
}

}  // namespace Vevidu::Game
