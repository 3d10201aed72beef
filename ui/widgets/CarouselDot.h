#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// One page dot of a paged carousel, with an active and an inactive look.
class CarouselDot : public Engine::Component {
  ENGINE_COMPONENT(CarouselDot)
  ENGINE_REFS(Component, ActiveState, InactiveState)
 public:
  Engine::Ref<Engine::Node> ActiveState;
  Engine::Ref<Engine::Node> InactiveState;

  void Toggle(bool on);
};

}  // namespace Vevidu::Game
