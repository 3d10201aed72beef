#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

// Sets a switch by the player's country, when created and whenever enabled:
// `OtherStateName` in the USA, `EuOrUkStateName` everywhere else and when the
// geo data has no country. It tests for the USA, not for a list of European
// countries.
class EuOrUkStateSwitch : public Engine::Component {
  ENGINE_COMPONENT(EuOrUkStateSwitch)
  ENGINE_REFS(Component, StateSwitch)
 public:
  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  std::string EuOrUkStateName;
  std::string OtherStateName;

 protected:
  void OnCreate() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

}  // namespace Vevidu::Game
