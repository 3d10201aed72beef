#pragma once

#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Image;
}

namespace Vevidu::Game {

class RaceModePlayerBalloon;
class StateSwitch;
class TextLabel;

// The running race: the racers' balloons on their track, the time left and
// the tier's goal and reward; for a won round the claim, for a claimed one a
// way back into play. Right after joining it shows its "starting" look for
// two seconds.
class RaceModeDialog : public BaseDialog {
  ENGINE_COMPONENT(RaceModeDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, stateSwitchTier, timerLabel, bodyLabel, rewardAmtLabel, rewardIcon, goalAmtLabel,
              playerRaceBalloon, playerWonBalloon, botBalloons)
 public:
  static constexpr const char* Asset = "UI/RaceMode/RaceModeDialog";
  static constexpr const char* PlaySource = "race_mode_dialog";
  static constexpr int StartingMs = 2000;

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<StateSwitch> stateSwitchTier;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<TextLabel> bodyLabel;
  Engine::Ref<TextLabel> rewardAmtLabel;
  // The icon of what the tier's first reward pays, beside its amount.
  Engine::Ref<Engine::Image> rewardIcon;
  Engine::Ref<TextLabel> goalAmtLabel;
  Engine::Ref<RaceModePlayerBalloon> playerRaceBalloon;
  Engine::Ref<RaceModePlayerBalloon> playerWonBalloon;
  std::vector<Engine::Ref<RaceModePlayerBalloon>> botBalloons;
  bool roundActive = false;
  Common::DateTime roundEndsAt;

  // Completes with true when the dialog closes.
  static Engine::Task<bool> Display(bool starting);

  void Show() override;
  void Close() override;
  void Setup(bool starting);
  void OnClaimClicked();
  void OnPlayClicked();

 protected:
  void OnUpdate() override;

 private:
  Engine::Task<void> DoStarting();
  Engine::Task<void> BeginClaim();
  Engine::Task<void> BeginPlayNow();
};

}  // namespace Vevidu::Game
