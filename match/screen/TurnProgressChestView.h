#pragma once

#include <limits>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Vevidu::Game {

class IChestHelpDialog;
class StateSwitch;
class TextLabel;

// The turn-progress chest in the turn-based screen's HUD: the chest the player
// fills today with its points of the goal, or, once the day's last chest has
// paid, a countdown to local midnight that redraws into the new day's first
// chest when it runs out. It only reads the player's chest state.
class TurnProgressChestView : public Engine::Component {
  ENGINE_COMPONENT(TurnProgressChestView)
  ENGINE_REFS(Engine::Component, ChestIconSwtich, ProgressText, ProgressSlider, TimerContainerSwitch, TimerSwitch,
              TimerText)
 public:
  // One state per chest type plus "timer".
  Engine::Ref<StateSwitch> ChestIconSwtich;
  std::vector<Engine::Ref<TextLabel>> ProgressText;
  Engine::Ref<Engine::Image> ProgressSlider;
  float RestingScale = 1;
  // "chest" or "timer".
  Engine::Ref<StateSwitch> TimerContainerSwitch;
  // "soon" (an hour or less left) or "timer".
  Engine::Ref<StateSwitch> TimerSwitch;
  Engine::Ref<Engine::Label> TimerText;
  // Opened by a tap once the player has seen it; none: the installed one.
  IChestHelpDialog* chestHelp = nullptr;

  static constexpr float TimerRefreshSeconds = 0.5F;
  static constexpr double SoonSeconds = 3600;
  static constexpr float BounceScale = 1.3F;
  static constexpr float BounceSeconds = 0.2F;
  static constexpr float FillSeconds = 0.5F;

  void Show();
  void Hide();
  void Render();
  // Bounces the widget and fills the bar to the state's progress; the text
  // waits for the next Render.
  Engine::Task<void> AnimateTurnProgress();
  bool IsShowingTimer() const;
  void UpdateTimer();
  void OnTapped();

 protected:
  void OnUpdate() override;

 private:
  void RefreshTimer();

  // Real seconds of the last countdown refresh; the lowest float, so the first one happens at once.
  float lastTick_ = std::numeric_limits<float>::lowest();
  Common::DateTime timerExpiry_;
};

}  // namespace Vevidu::Game
