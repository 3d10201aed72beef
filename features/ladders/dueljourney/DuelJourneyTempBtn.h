#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// A stopgap way into the journey screen, shown only while an event runs.
class DuelJourneyTempBtn : public Engine::Component {
  ENGINE_COMPONENT(DuelJourneyTempBtn)
  ENGINE_REFS(Engine::Component, container)
 public:
  Engine::Ref<Engine::Node> container;

  void OnEnable() override;
  void OnClick();
};

}  // namespace Vevidu::Game
