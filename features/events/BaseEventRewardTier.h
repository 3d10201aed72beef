#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/competitions/tuning_events.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One reward tier of a score event or a daily board: its chest, its places
// and the tickets and premium currency it grants. Other grants are given but
// not shown.
class BaseEventRewardTier : public Engine::Component {
  ENGINE_COMPONENT(BaseEventRewardTier)
  ENGINE_REFS(Engine::Component, ChestSwtich, RankLabel, TicketContainer, TicketAmount, GemContainer, GemAmount)
 public:
  Engine::Ref<StateSwitch> ChestSwtich;
  Engine::Ref<TextLabel> RankLabel;
  Engine::Ref<Engine::Node> TicketContainer;
  Engine::Ref<TextLabel> TicketAmount;
  Engine::Ref<Engine::Node> GemContainer;
  Engine::Ref<TextLabel> GemAmount;

  void Setup(const game::BaseEventReward& reward);
};

}  // namespace Vevidu::Game
