/*
 * Carries a race dialog's opening flag and result promise through the general dialog parameters,
 * and casts them back when the dialog needs them.
 */
#include "features/ladders/racemode/RaceModeDialogParams.h"

#include <utility>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> RaceModeDialogParams::Show(const char* asset, bool starting) {
  auto parameters = std::make_shared<RaceModeDialogParams>(asset, starting);
  // Taken before the parameters are moved into the UI manager, which leaves the local pointer
  // null. Without a manager the task completes with false, so a caller does not wait forever.
  Engine::Task<bool> closed = parameters->promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(std::move(parameters));
  } else {
    parameters->promise->TrySetResult(false);
  }
  return closed;
}

void RaceModeDialogParams::Complete(const std::shared_ptr<BaseDialogParams>& parameters, bool result) {
  auto race = std::dynamic_pointer_cast<RaceModeDialogParams>(parameters);
  if (race != nullptr && race->promise) race->promise->TrySetResult(result);
}

bool RaceModeDialogParams::Starting(const std::shared_ptr<BaseDialogParams>& parameters) {
  auto race = std::dynamic_pointer_cast<RaceModeDialogParams>(parameters);
  return race != nullptr && race->starting;
}

}  // namespace Vevidu::Game
