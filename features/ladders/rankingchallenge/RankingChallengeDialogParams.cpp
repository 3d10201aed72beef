/*
 * Hands the parameters to the UI manager and ties the dialog's close to the task its opener
 * awaits.
 */
#include "features/ladders/rankingchallenge/RankingChallengeDialogParams.h"

#include <utility>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> RankingChallengeDialogParams::Show(std::shared_ptr<RankingChallengeDialogParams> parameters) {
  // Taken before the move below, which leaves `parameters` empty.
  Engine::Task<bool> closed = parameters->promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(std::move(parameters));
  } else {
    // With no UI manager there is no dialog to close, so the task ends at once with false and its
    // awaiter is not left hanging.
    parameters->promise->TrySetResult(false);
  }
  return closed;
}

void RankingChallengeDialogParams::Complete(const std::shared_ptr<BaseDialogParams>& parameters, bool result) {
  const RankingChallengeDialogParams* own = Of(parameters);
  if (own != nullptr && own->promise) own->promise->TrySetResult(result);
}

const RankingChallengeDialogParams* RankingChallengeDialogParams::Of(
    const std::shared_ptr<BaseDialogParams>& parameters) {
  return dynamic_cast<const RankingChallengeDialogParams*>(parameters.get());
}

}  // namespace Vevidu::Game
