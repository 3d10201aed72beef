/*
 * Hands a dialog's parameters to the installed UI manager and ties its close to the caller: Show
 * returns the task of the promise inside the parameters, and Complete later resolves that promise
 * with the answer.
 */
#include "features/rewards/pickprize/PickPrizeDialogParams.h"

#include <utility>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> PickPrizeDialogParams::Show(std::shared_ptr<PickPrizeDialogParams> parameters) {
  // Taken first, because the pointer is moved away below; without a manager it comes back still
  // pending.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

Engine::Task<bool> PickPrizeDialogParams::Show(const char* asset) {
  return Show(std::make_shared<PickPrizeDialogParams>(asset));
}

void PickPrizeDialogParams::Complete(const std::shared_ptr<BaseDialogParams>& parameters, bool answer) {
  auto own = std::dynamic_pointer_cast<PickPrizeDialogParams>(parameters);
  if (own != nullptr && own->Promise) own->Promise->TrySetResult(answer);
}

const PickPrizeDialogParams* PickPrizeDialogParams::Of(const std::shared_ptr<BaseDialogParams>& parameters) {
  return dynamic_cast<const PickPrizeDialogParams*>(parameters.get());
}

}  // namespace Vevidu::Game
