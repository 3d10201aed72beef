/*
 * Display puts a fresh promise in the dialog's parameters and returns its task; Show takes the
 * promise over from them, and the button's click completes it with true.
 */
#include "features/account/AccountDeletedDialog.h"

#include "common/text/Loc.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> AccountDeletedDialog::Display() {
  auto parameters = std::make_shared<AccountDeletedDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> answer = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void AccountDeletedDialog::Show() {
  // Parameters of another type leave promise_ untouched, which is why the click handler checks it.
  if (auto parameters = std::dynamic_pointer_cast<AccountDeletedDialogParams>(BaseParameters()))
    promise_ = parameters->Promise;
  // The System sheet is there while the game is still starting.
  if (HeaderText) HeaderText->SetText(Common::Loc::alize(game::System, "account_deleted_header"));
  // Each label is optional, so a layout may leave one out.
  if (BodyText) BodyText->SetText(Common::Loc::alize(game::System, "account_deleted_body"));
  if (ButtonText) ButtonText->SetText(Common::Loc::alize(game::System, "account_deleted_button"));
}

void AccountDeletedDialog::OnStartOverClicked() {
  if (promise_) promise_->TrySetResult(true);
}

}  // namespace Vevidu::Game
