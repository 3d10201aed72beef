#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class Player;
class StateSwitch;

// Shows the piggy bank's tier ("1" to "3"), with "_full" once the bank is full.
class PiggyBankStateSwitch : public Engine::Component {
  ENGINE_COMPONENT(PiggyBankStateSwitch)
  ENGINE_REFS(Engine::Component, stateSwitch)
 public:
  Engine::Ref<StateSwitch> stateSwitch;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Setup();
  void OnBankEvent(game::ModelEvent& event);
  Player* subscribedTo_ = nullptr;
};

}  // namespace Vevidu::Game
