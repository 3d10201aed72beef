#pragma once

#include "engine/scene/Ref.h"
#include "ui/widgets/FeatureHudButton.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The home tab's race button: the round's state, the player's score and,
// while the round runs, the time left. It re-reads the record twice a second.
class RaceModeHUDButton : public FeatureHudButton {
  ENGINE_COMPONENT(RaceModeHUDButton)
  ENGINE_REFS(FeatureHudButton, stateSwitch, scoreLabel, timerLabel)
 public:
  static constexpr const char* AssetPath = "UI/FeatureBar/RaceModeHUDButton";
  static constexpr float RefreshSeconds = 0.5F;

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> scoreLabel;
  Engine::Ref<TextLabel> timerLabel;
  // Real time since start at which the look is due again.
  float lastUpdate = 0;

  static bool CanShow();
  void Setup();
  void Render() override { Setup(); }
  void OnClicked() override;

 protected:
  void OnEnable() override { Setup(); }
  void OnUpdate() override;
};

}  // namespace Vevidu::Game
