/*
 * Calls the base scroll handling before each event, so listeners run once the scroll view has
 * processed the drag.
 */
#include "ui/widgets/ScrollRectExtended.h"

namespace Vevidu::Game {

void ScrollRectExtended::OnBeginDrag(Engine::PointerEvent& event) {
  ScrollRect::OnBeginDrag(event);
  onBeginDrag.Invoke();
}

void ScrollRectExtended::OnEndDrag(Engine::PointerEvent& event) {
  ScrollRect::OnEndDrag(event);
  onEndDrag.Invoke();
}

}  // namespace Vevidu::Game
