/*
 * Asks in the game's own dialog before the push permission request is made. The promise travels
 * from Display through the parameters to Show, and Close settles it with the result that
 * BeginPrompt stored. Closing without OK therefore answers false.
 */
#include "features/softprompts/PushNotificationPromptDialog.h"

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "features/softprompts/SoftPromptHooks.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> PushNotificationPromptDialog::Display() {
  auto parameters = std::make_shared<PushNotificationPromptDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> answered = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answered;
}

void PushNotificationPromptDialog::Show() {
  if (HeaderText) HeaderText->SetText(Common::Loc::alize(game::General, "pn_prompt_header"));
  if (BodyText) BodyText->SetText(Common::Loc::alize(game::General, "pn_prompt_body"));
  // With parameters of another type the promise stays null, and Close then skips the answer.
  if (auto parameters = std::dynamic_pointer_cast<PushNotificationPromptDialogParams>(BaseParameters()))
    promise_ = parameters->Promise;
}

void PushNotificationPromptDialog::OnOkClicked() {
  // One request at a time: the dialog stays open while it runs.
  if (prompting_ || answered_) return;
  // Never reset, so one dialog makes at most one request.
  prompting_ = true;
  Common::TaskExtensions::WrapErrors(BeginPrompt());
}

Engine::Task<void> PushNotificationPromptDialog::BeginPrompt() {
  const Engine::Ref<PushNotificationPromptDialog> self(*this);
  // Remains false when no permission hook is installed; the dialog then closes as if refused.
  bool granted = false;
  if (const auto& prompt = SoftPromptHooks::Installed().PromptForPushPermissions) {
    Engine::Task<bool> asking = prompt();
    granted = co_await asking;
  }
  // The dialog may have been destroyed during the request, and its members must not be touched
  // then.
  if (!self) co_return;
  DidGrantPermissions = granted;
  Close();
}

void PushNotificationPromptDialog::Close() {
  BaseDialog::Close();
  // Only the answer is limited to once; the base class's Close runs on each call.
  if (answered_) return;
  answered_ = true;
  if (promise_ != nullptr) promise_->TrySetResult(DidGrantPermissions);
}

}  // namespace Vevidu::Game
