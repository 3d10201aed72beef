#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class AnimationPlayer;
class Button;
class CanvasGroup;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class ProgressiveIAPRewardItem;
class StateSwitch;
class TextLabel;

// One row of the progressive offer ladder: up to three rewards or a reward
// box with its tooltip, the claim button, the lock and the claimed mark.
class ProgressiveIAPListItem : public Engine::Component {
  ENGINE_COMPONENT(ProgressiveIAPListItem)
  ENGINE_REFS(Engine::Component, container, stateSwitch, leftRewardItem, middleRewardItem, rightRewardItem, button,
              buttonText, rvIcon, checkmark, lockAnim, topBkg, middleBkg, bottomBkg, boxRewardListItems,
              boxRewardContainer, boxRewardButton, boxPrompt)
 public:
  static constexpr float TooltipPopSeconds = 0.5F;
  static constexpr int TooltipHoldMs = 3000;
  static constexpr float TooltipFadeSeconds = 0.5F;

  // A second tap while the tooltip shows does nothing.
  void OnShowBoxRewardsClicked();
  void ResetUI();
  bool TooltipShowing() const { return tooltipShowing_; }

  Engine::Ref<Engine::Node> container;
  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<ProgressiveIAPRewardItem> leftRewardItem;
  Engine::Ref<ProgressiveIAPRewardItem> middleRewardItem;
  Engine::Ref<ProgressiveIAPRewardItem> rightRewardItem;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<TextLabel> buttonText;
  Engine::Ref<Engine::Node> rvIcon;
  Engine::Ref<Engine::Node> checkmark;
  Engine::Ref<Engine::AnimationPlayer> lockAnim;
  Engine::Ref<Engine::CanvasGroup> topBkg;
  Engine::Ref<Engine::CanvasGroup> middleBkg;
  Engine::Ref<Engine::CanvasGroup> bottomBkg;
  std::vector<Engine::Ref<ProgressiveIAPRewardItem>> boxRewardListItems;
  Engine::Ref<Engine::CanvasGroup> boxRewardContainer;
  Engine::Ref<Engine::Button> boxRewardButton;
  Engine::Ref<Engine::Node> boxPrompt;

 private:
  // The row's own object is hidden (its container shows it), so the tooltip
  // runs as a task that a newer generation stops at its next wait.
  Engine::Task<void> ShowToolTip(int generation);
  bool tooltipShowing_ = false;
  int tooltipGeneration_ = 0;
};

}  // namespace Vevidu::Game
