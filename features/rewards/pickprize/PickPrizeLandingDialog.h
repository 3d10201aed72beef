#pragma once

#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class PickPrizeRewardPath;
class StateSwitch;
class TextLabel;

// The way into a run: play, or during a cooldown play again for a video (the
// first time in a period) or tickets, with the time left. Seen once per run.
class PickPrizeLandingDialog : public BaseDialog {
  ENGINE_COMPONENT(PickPrizeLandingDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, playAgainCostLabel, timerContainer, timerLabel, rewardPath)
 public:
  static constexpr const char* Asset = "UI/PickPrize/PickPrizeLandingDialog";
  static constexpr const char* FlagKey = "PickPrizeLandingDialog_flag";
  static constexpr const char* VideoSource = "pick_prize_play_again";

  // True when the player chose to play.
  static Engine::Task<bool> Display();
  static bool ShouldDisplay();
  static bool HasSeen();
  static void SetSeen();
  // The manager's hook into this dialog.
  static PickPrizeManager::LandingDialog Hook();

  void Show() override;
  void Close() override;
  void OnUpdate() override;
  void Setup();
  void OnPlayClicked();
  void OnPlayAgainClicked(bool watchRv);
  void OnPlayAgainVideoClicked() { OnPlayAgainClicked(true); }
  void OnPlayAgainTicketsClicked() { OnPlayAgainClicked(false); }
  bool OnCooldown() const { return onCooldown_; }

  Engine::Ref<StateSwitch> stateSwitch;
  std::vector<Engine::Ref<TextLabel>> playAgainCostLabel;
  Engine::Ref<Engine::Node> timerContainer;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<PickPrizeRewardPath> rewardPath;

 private:
  Engine::Task<void> PlayAgain(bool watchRv);
  Engine::Task<bool> WatchVideo();

  bool onCooldown_ = false;
  Common::DateTime cooldownTimestamp_;
  bool play_ = false;
};

}  // namespace Vevidu::Game
