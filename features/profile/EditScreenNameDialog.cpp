/*
 * Lets the player change their screen name and tells the caller when the dialog is gone. Display
 * puts a promise into the parameters, Show takes it over and notes the current name, and a submit
 * passes the local checks before BeginSubmit sends the request. A refused name leaves the dialog
 * open with an error text; an accepted or unchanged one closes it. Close settles the promise with
 * false in both cases, so the result doesn't say whether the name changed.
 */
#include "features/profile/EditScreenNameDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "features/profile/ProfileServices.h"
#include "features/profile/ScreenNameInput.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> EditScreenNameDialog::Display() {
  auto parameters = std::make_shared<EditScreenNameDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return closed;
}

void EditScreenNameDialog::Show() {
  if (auto parameters = std::dynamic_pointer_cast<EditScreenNameDialogParams>(BaseParameters()))
    promise_ = parameters->Promise;
  const std::shared_ptr<Services::Social::PlayerProfile> me = ProfileServices::Hooks().CurrentProfile();
  startingText_ = me != nullptr ? me->ScreenNameWithoutSuffix() : "";
  if (InputText) InputText->SetText(startingText_);
}

void EditScreenNameDialog::ShowError(const std::string& key) {
  if (ErrorText) ErrorText->SetText(Common::Loc::alize(game::General, key));
}

void EditScreenNameDialog::OnSubmitClicked() {
  const std::string input = InputText ? InputText->Text() : "";
  // An untouched name counts as done: the dialog closes without a length check or a request.
  if (input == startingText_) {
    Close();
    return;
  }
  if (ErrorText) ErrorText->SetText("");
  const std::string error = ScreenNameInput::LengthError(input);
  if (!error.empty()) {
    ShowError(error);
    return;
  }
  Common::TaskExtensions::WrapErrors(BeginSubmit());
}

Engine::Task<void> EditScreenNameDialog::BeginSubmit() {
  const std::string name = ScreenNameInput::Trim(InputText ? InputText->Text() : "");
  const std::string title = Common::Loc::alize(game::General, "screen_name_loading_title");
  // The dialog may be destroyed while the request runs, so its members are touched after a
  // co_await only once this reference has been tested. The overlay is a local of the coroutine and
  // needs no such test.
  const Engine::Ref<EditScreenNameDialog> self(*this);
  BusyOverlayHold overlay;
  co_await overlay.Display(title, 0, 0, LoadingScreen::DefaultAsset);
  const Services::Social::UpdateScreenNameResult result = co_await ProfileServices::Hooks().ChangeScreenName(name, "");
  if (result.Successful) {
    if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LevelComplete");
    // The overlay goes at once here, before the dialog closes; the failure path below awaits its
    // normal hiding instead.
    overlay.HideImmediate();
    if (self) Close();
    co_return;
  }
  if (self) ShowError(ScreenNameInput::ErrorKey(result.ErrorCode));
  co_await overlay.Hide();
}

void EditScreenNameDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(false);
}

}  // namespace Vevidu::Game
