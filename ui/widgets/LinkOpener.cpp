/*
 * Asks for click events only, then looks up the link at the clicked position in the label on the
 * same node; with no label or no link there, nothing opens.
 */
#include "ui/widgets/LinkOpener.h"

#include "engine/device/App.h"
#include "engine/scene/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Label.h"

namespace Vevidu::Game {

unsigned LinkOpener::HandledEvents() const { return Engine::PointerEventMask({Engine::PointerEventKind::Click}); }

void LinkOpener::OnPointerClick(Engine::PointerEvent& event) {
  const auto* label = GetComponent<Engine::Label>();
  if (label == nullptr) return;
  if (const auto link = label->LinkAt(event.position, Engine::Camera::Main())) Engine::App::OpenUrl(*link);
}

}  // namespace Vevidu::Game
