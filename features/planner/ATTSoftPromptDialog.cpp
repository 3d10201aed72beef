/*
 * Asks the player a yes-or-no question and returns the answer as a task. Display creates the
 * promise, Show copies it from the parameters, and the buttons and Close settle it through Answer.
 */
#include "features/planner/ATTSoftPromptDialog.h"

#include <memory>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> ATTSoftPromptDialog::Display() {
  auto parameters = std::make_shared<ATTSoftPromptDialogParams>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->Callback.GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    parameters->Callback.TrySetResult(false);
  }
  return answer;
}

void ATTSoftPromptDialog::Show() {
  if (auto parameters = std::dynamic_pointer_cast<ATTSoftPromptDialogParams>(BaseParameters()))
    _promise = parameters->Callback;
}

void ATTSoftPromptDialog::Answer(bool answer) {
  // The first answer wins because the promise is dropped after use. On confirm, Answer(true)
  // settles it, and the Answer(false) inside Close then returns here.
  if (!_promise) return;
  _promise->TrySetResult(answer);
  _promise.reset();
}

void ATTSoftPromptDialog::OnConfirmClicked() {
  Answer(true);
  Close();
}

void ATTSoftPromptDialog::OnCancelClicked() {
  Answer(false);
  Close();
}

void ATTSoftPromptDialog::Close() {
  Answer(false);
  BaseDialog::Close();
}

}  // namespace Vevidu::Game
