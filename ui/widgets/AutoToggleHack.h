#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace Vevidu::Game {

// Switches a component off and on again one frame later, so that it runs its
// disable and enable handling again and lays out what it controls anew.
class AutoToggleHack : public Engine::Component {
  ENGINE_COMPONENT(AutoToggleHack)
  ENGINE_REFS(Engine::Component, TargetComponent)
 public:
  Engine::Ref<Engine::Component> TargetComponent;

  void DoToggle();

 private:
  static Engine::Routine EnableNextFrame(Engine::Ref<Engine::Component> target);
};

}  // namespace Vevidu::Game
