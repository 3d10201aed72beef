/*
 * Shows the prompt through the UI manager and gives the caller a task that completes when it
 * closes. Display packs a promise and the parent dialog into the parameters, Show picks them up
 * again, and Close completes the promise.
 */
#include "features/tiles/TileOutOfResourceDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "match/play/PellmoraGameManager.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> TileOutOfResourceDialog::Display(BaseDialog* parentDialog) {
  auto parameters = std::make_shared<TileOutOfResourceDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->ParentDialog = Engine::Ref<BaseDialog>(parentDialog);
  // Taken before the parameters are moved into the manager, because the local pointer is empty
  // after that.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void TileOutOfResourceDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<TileOutOfResourceDialogParameters>(BaseParameters());
  if (parameters_ != nullptr) promise_ = parameters_->Promise;
}

void TileOutOfResourceDialog::Close() {
  BaseDialog::Close();
  // The result is true whichever button closed the prompt, so it tells callers only that it is
  // gone.
  if (promise_) promise_->TrySetResult(true);
}

void TileOutOfResourceDialog::OnPlayClicked() {
  // Copied to a local so that closing the parent does not rely on this dialog's members after its
  // own Close.
  const Engine::Ref<BaseDialog> parent = parameters_ != nullptr ? parameters_->ParentDialog : Engine::Ref<BaseDialog>();
  Close();
  if (parent) parent->Close();
  if (PellmoraGameManager* pellmora = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(pellmora->BeginPlayNewMatch(kMatchSource));
}

}  // namespace Vevidu::Game
