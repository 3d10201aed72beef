#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/ScrollRect.h"

namespace Vevidu::Game {

// A scroll view that tells when a drag of it begins and ends, after its own handling.
class ScrollRectExtended : public Engine::ScrollRect {
  ENGINE_COMPONENT(ScrollRectExtended)
  ENGINE_REFS(ScrollRect, onBeginDrag, onEndDrag)
 public:
  Engine::Event<> onBeginDrag;
  Engine::Event<> onEndDrag;

  void OnBeginDrag(Engine::PointerEvent& event) override;
  void OnEndDrag(Engine::PointerEvent& event) override;
};

}  // namespace Vevidu::Game
