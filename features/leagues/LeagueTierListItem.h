#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class StateSwitch;

// One place of the divisions pyramid: its relation to the player's tier
// ("current", "next" or "prev"), the tier's look and the player marker.
class LeagueTierListItem : public Engine::Component {
  ENGINE_COMPONENT(LeagueTierListItem)
  ENGINE_REFS(Component, stateSwitch, tierStateSwitch, youContainer)
 public:
  Engine::RectTransform& RectT() { return GetNode().Rect(); }

  Engine::Ref<StateSwitch> stateSwitch;
  // Its node is what the pyramid scales.
  Engine::Ref<StateSwitch> tierStateSwitch;
  Engine::Ref<Engine::Node> youContainer;
};

}  // namespace Vevidu::Game
