#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace Vevidu::Game {

// Opens the link under a tap on its node's text as a URL, the text seen
// through the scene's main camera.
class LinkOpener : public Engine::Component, public Engine::PointerHandler {
  ENGINE_COMPONENT(LinkOpener)
 public:
  unsigned HandledEvents() const override;
  void OnPointerClick(Engine::PointerEvent& event) override;
};

}  // namespace Vevidu::Game
