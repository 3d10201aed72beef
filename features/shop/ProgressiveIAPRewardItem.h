#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One reward of a progressive offer step: its icon and amount, or the step's
// box picture without an amount, and the hours left of an expiring resource.
class ProgressiveIAPRewardItem : public Engine::Component {
  ENGINE_COMPONENT(ProgressiveIAPRewardItem)
  ENGINE_REFS(Engine::Component, container, icon, amountText, stateSwitch, timeLabel)
 public:
  // `boxAsset` null: the reward's own icon.
  void Setup(const game::Grant& reward, const game::AssetRef* boxAsset);

  Engine::Ref<Engine::Node> container;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<TextLabel> amountText;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> timeLabel;
};

}  // namespace Vevidu::Game
