/*
 * Pointer clicks and submits both end in Press, the one place where onClick is raised and the
 * active and interactable checks are made.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

bool Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::SimulateClick() {
  // The Ref is tested again after the enter, because a handler run by it may destroy the node.
  const Ref<Node> node(&GetNode());
  EventSystem::Main().SendPointerEnter(*node);
  if (node) EventSystem::Main().SendSubmit(*node);
}

unsigned Button::HandledEvents() const {
  return Selectable::HandledEvents() | PointerEventMask({PointerEventKind::Click, PointerEventKind::Submit});
}

void Button::OnPointerClick(PointerEvent& event) {
  if (event.button == 0) Press();
}

void Button::OnSubmit() { Press(); }

}  // namespace Engine
