/*
 * Asks through a dialog whether to stay in the run: Display hands the question over, and Close
 * answers it with whatever OnResumeClicked recorded.
 */
#include "features/rewards/pickprize/PickPrizeExitDialog.h"

#include <memory>
#include <utility>

#include "features/rewards/pickprize/PickPrizeDialogParams.h"
#include "features/rewards/pickprize/PickPrizeWidgets.h"

namespace Vevidu::Game {

Engine::Task<bool> PickPrizeExitDialog::Display(std::int32_t stagesTillJackpot) {
  auto parameters = std::make_shared<PickPrizeDialogParams>(Asset);
  parameters->StagesTillJackpot = stagesTillJackpot;
  return PickPrizeDialogParams::Show(std::move(parameters));
}

void PickPrizeExitDialog::Show() {
  if (rewardPath) rewardPath->Setup(false);
}

void PickPrizeExitDialog::OnResumeClicked() {
  playerResumed_ = true;
  Close();
}

void PickPrizeExitDialog::Close() {
  // Read before the base close, so the answer reaches this dialog's own parameters whatever the
  // base lets go of.
  const auto parameters = BaseParameters();
  BaseDialog::Close();
  PickPrizeDialogParams::Complete(parameters, playerResumed_);
}

}  // namespace Vevidu::Game
