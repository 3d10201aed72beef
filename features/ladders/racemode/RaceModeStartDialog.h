#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The offer to join a round: its tier, goal, reward and length, with a
// "lost" look after a round that was not won.
class RaceModeStartDialog : public BaseDialog {
  ENGINE_COMPONENT(RaceModeStartDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, stateSwitchTier, timerLabel, bodyLabel, rewardAmtLabel)
 public:
  static constexpr const char* Asset = "UI/RaceMode/RaceModeStartDialog";

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<StateSwitch> stateSwitchTier;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<TextLabel> bodyLabel;
  std::vector<Engine::Ref<TextLabel>> rewardAmtLabel;
  bool started = false;

  // Completes on close: whether the player joined.
  static Engine::Task<bool> Display();

  void Show() override { Setup(); }
  void Close() override;
  void Setup();
  void OnJoinClicked();

 private:
  Engine::Task<void> BeginJoin();
};

}  // namespace Vevidu::Game
