/*
 * Asks the player before a social connection is attempted and reports the outcome through a
 * promise. Display creates the promise inside the parameters, Show picks it up from there, OK
 * starts BeginPrompt, and Close settles it. Two flags guard this path: one lets the request start
 * once, the other lets the answer go out once.
 */
#include "features/softprompts/FacebookConnectPromptDialog.h"

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "features/softprompts/SoftPromptHooks.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> FacebookConnectPromptDialog::Display() {
  auto parameters = std::make_shared<FacebookConnectPromptDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> answered = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answered;
}

void FacebookConnectPromptDialog::Show() {
  if (BodyText) BodyText->SetText(Common::Loc::alize(game::General, "fbc_prompt_body"));
  if (HeaderText) HeaderText->SetText(Common::Loc::alize(game::General, "fbc_prompt_header"));
  if (auto parameters = std::dynamic_pointer_cast<FacebookConnectPromptDialogParams>(BaseParameters()))
    promise_ = parameters->Promise;
  FadeInProfilePictures();
}

void FacebookConnectPromptDialog::FadeInProfilePictures() {
  // With a 0.25 s spacing and a 0.5 s fade, the third portrait starts at 0.5 s and is full at 1 s.
  // An empty entry is skipped but still uses up its delay.
  for (std::size_t i = 0; i < ProfilePictures.size(); ++i) {
    Engine::CanvasGroup* portrait = ProfilePictures[i].Get();
    if (portrait == nullptr) continue;
    portrait->alpha = 0;
    Engine::PropertyTweens::Fade(*portrait, 1, PortraitFadeSeconds)
        .Delay(static_cast<float>(i) * PortraitSpacingSeconds);
  }
}

void FacebookConnectPromptDialog::OnOkClicked() {
  if (prompting_ || answered_) return;
  prompting_ = true;
  Common::TaskExtensions::WrapErrors(BeginPrompt());
}

Engine::Task<void> FacebookConnectPromptDialog::BeginPrompt() {
  // The dialog may be destroyed while a wait is running, so this reference is tested after each
  // one before any member is touched.
  const Engine::Ref<FacebookConnectPromptDialog> self(*this);
  SoftPromptHooks::ConnectResult result;
  if (const auto& connect = SoftPromptHooks::Installed().ConnectFacebook) {
    Engine::Task<SoftPromptHooks::ConnectResult> connecting = connect();
    result = co_await connecting;
  }
  if (!self) co_return;
  // A player who declined gets no alert; the dialog just closes with false.
  if (!result.Successful && result.PlayerApproved) {
    Engine::Task<bool> alert =
        AlertDialog::Display(Common::Loc::alize(game::General, "fb_connect_error_title"),
                             Common::Loc::alize(game::General, "fb_connect_error_body"), "", true);
    co_await alert;
    if (!self) co_return;
  }
  // Has to precede Close, which sends this value as the answer.
  DidGrantPermissions = result.Successful;
  Close();
}

void FacebookConnectPromptDialog::Close() {
  BaseDialog::Close();
  if (answered_) return;
  // Marked before settling, since that may run code that closes the dialog again. If the player
  // closes during the request, false goes out, and the later Close from BeginPrompt can't change
  // it.
  answered_ = true;
  if (promise_ != nullptr) promise_->TrySetResult(DidGrantPermissions);
}

}  // namespace Vevidu::Game
