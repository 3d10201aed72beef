/*
 * Shows the dialog and answers its caller with true on close, or on destruction if no close came
 * first.
 */
#include "features/tutorials/FtueSoloCompleteDialog.h"

#include <utility>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> FtueSoloCompleteDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task must be taken first, because the promise is moved into the parameters next.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<FtueSoloCompleteDialogParameters>(std::move(promise));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void FtueSoloCompleteDialog::Show() {
  const auto parameters = std::dynamic_pointer_cast<FtueSoloCompleteDialogParameters>(BaseParameters());
  // Parameters of another type leave the promise null, and closing then answers nobody.
  promise_ = parameters != nullptr ? parameters->Promise : nullptr;
}

void FtueSoloCompleteDialog::Close() {
  BaseDialog::Close();
  if (promise_ != nullptr) promise_->TrySetResult(true);
}

void FtueSoloCompleteDialog::OnDestroy() {
  if (promise_ != nullptr) promise_->TrySetResult(true);
  BaseDialog::OnDestroy();
}

}  // namespace Vevidu::Game
