#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One reward of the ladder dialog: the free reward ("active" or "cooldown")
// or a step ("current", "claimed" or "next"; "last" or "not_last"). A tap
// reports its index, -1 for the free reward.
class DailyBonusRvLadderItem : public Engine::Component {
  ENGINE_COMPONENT(DailyBonusRvLadderItem)
  ENGINE_REFS(Engine::Component, stateSwitch, lastItemStateSwitch, rewardIcon, rewardAmountLabel)
 public:
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<StateSwitch> lastItemStateSwitch;
  Engine::Ref<Engine::Node> rewardIcon;
  Engine::Ref<TextLabel> rewardAmountLabel;
  std::int32_t RewardIndex = -1;
  std::function<void(std::int32_t)> OnSelected;

  void OnClicked() {
    if (OnSelected) OnSelected(RewardIndex);
  }
};

}  // namespace Vevidu::Game
