#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

// One variant of an experiment and the state it shows.
struct ExperimentStateSwitchItem {
  std::int32_t ExperimentVariant = 0;
  std::string StateName;
};

// Sets a switch to the state of the current player's variant of an
// experiment, when created and whenever enabled; a variant without an item
// leaves the switch as it is.
class ExperimentStateSwitch : public Engine::Component {
  ENGINE_COMPONENT(ExperimentStateSwitch)
  ENGINE_REFS(Component, StateSwitch)
 public:
  std::string ExperimentName;
  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  std::vector<ExperimentStateSwitchItem> Variants;

 protected:
  void OnCreate() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

}  // namespace Vevidu::Game
