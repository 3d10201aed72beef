#include "ui/dialogs/FullScreenKeyboardDialog.h"

#include <utility>

#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

}  // namespace

Engine::Task<KeyboardEntryResult> FullScreenKeyboardDialog::Display(std::string initialText,
                                                                    Engine::ScreenKeyboard::Kind keyboardType,
                                                                    int maxLength) {
  auto parameters = std::make_shared<FullScreenKeyboardDialogParams>();
  parameters->InitialText = std::move(initialText);
  parameters->KeyboardType = keyboardType;
  parameters->MaxLength = maxLength;
  parameters->IsSystemDialog = true;
  Engine::Task<KeyboardEntryResult> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void FullScreenKeyboardDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<FullScreenKeyboardDialogParams>(BaseParameters());
  if (!parameters_) parameters_ = std::make_shared<FullScreenKeyboardDialogParams>();
  result_ = {};
  if (Visuals) Visuals->SetActive(false);
  // The keyboard slides in first; its own input line would jump about meanwhile.
  Engine::ScreenKeyboard::SetHideInput(true);
  animKeyboardStart_ = Now();
  keyboard_ = Engine::ScreenKeyboard::Open(parameters_->InitialText, {.kind = parameters_->KeyboardType,
                                                                      .autocorrection = true,
                                                                      .multiline = true,
                                                                      .secure = false,
                                                                      .alert = false,
                                                                      .placeholder = "",
                                                                      .characterLimit = parameters_->MaxLength});
}

void FullScreenKeyboardDialog::OnUpdate() {
  if (!keyboard_ || answered_) return;
  if (!keyboard_->Active()) {
    // The keyboard's own cancel key is a cancel too, not a submit.
    if (keyboard_->GetStatus() == Engine::ScreenKeyboard::Status::Canceled) DidCancel = true;
    Close();
    return;
  }
  if (Now() - animKeyboardStart_ > AnimKeyboardDelay) Engine::ScreenKeyboard::SetHideInput(false);
}

void FullScreenKeyboardDialog::OnSubmitClicked() { Close(); }

void FullScreenKeyboardDialog::OnCloseButtonClicked() { Cancel(); }

void FullScreenKeyboardDialog::OnUnderlayClicked() { Cancel(); }

void FullScreenKeyboardDialog::OnTransparentUnderlayClicked() {
  // Once the keyboard is gone the frame check is already closing the dialog.
  if (!keyboard_ || !keyboard_->Active()) return;
  DidCancel = true;
  keyboard_->Deactivate();
  Close();
}

void FullScreenKeyboardDialog::Cancel() {
  if (answered_) return;
  DidCancel = true;
  Close();
}

void FullScreenKeyboardDialog::Close() {
  if (answered_) return;
  Answer();
  BaseDialog::Close();
}

void FullScreenKeyboardDialog::Answer() {
  answered_ = true;
  Engine::ScreenKeyboard::SetHideInput(false);
  result_.DidSubmit = !DidCancel;
  result_.TextEntry = keyboard_ ? keyboard_->Text() : std::string();
  // A keyboard left open would keep taking the player's typing with nobody to read it.
  if (keyboard_ && keyboard_->Active()) keyboard_->Deactivate();
  if (parameters_) parameters_->Promise.TrySetResult(result_);
}

void FullScreenKeyboardDialog::OnDestroy() {
  // Cleared away without a close (a layer reset): the caller still hears, as a cancel.
  if (answered_) return;
  DidCancel = true;
  Answer();
}

}  // namespace Vevidu::Game
