#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class PickPrizeRewardPath;

// Asked before leaving a run: the jackpots still ahead. Answers true when the
// player resumes; any other close leaves the run.
class PickPrizeExitDialog : public BaseDialog {
  ENGINE_COMPONENT(PickPrizeExitDialog)
  ENGINE_REFS(BaseDialog, rewardPath)
 public:
  static constexpr const char* Asset = "UI/PickPrize/PickPrizeExitDialog";

  static Engine::Task<bool> Display(std::int32_t stagesTillJackpot);

  void Show() override;
  void Close() override;
  void OnResumeClicked();

  Engine::Ref<PickPrizeRewardPath> rewardPath;

 private:
  bool playerResumed_ = false;
};

}  // namespace Vevidu::Game
