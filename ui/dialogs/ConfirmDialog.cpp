/*
 * Asks a yes-or-no question and passes the answer to a callback, or to a task that wraps one. The
 * buttons and Close all go through Answer, which lets only the first answer out, so a click can
 * answer and then close without Close adding a second one.
 */
#include "ui/dialogs/ConfirmDialog.h"

#include <utility>

#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

void SetText(const Engine::Ref<TextLabel>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Lets a template leave out either button, as SetText does for labels.
void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

std::shared_ptr<ConfirmDialogParameters> ConfirmDialog::Display(ConfirmDisposition disposition, std::string header,
                                                                std::string body, std::function<void(bool)> callback,
                                                                std::string buttonText, std::string cancelText,
                                                                bool systemLayer) {
  auto parameters = std::make_shared<ConfirmDialogParameters>();
  parameters->Disposition = disposition;
  parameters->Header = std::move(header);
  parameters->Body = std::move(body);
  parameters->Callback = std::move(callback);
  parameters->ConfirmText = std::move(buttonText);
  parameters->CancelText = std::move(cancelText);
  parameters->IsSystemDialog = systemLayer;
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return parameters;
}

Engine::Task<bool> ConfirmDialog::DisplayAsync(ConfirmDisposition disposition, std::string header, std::string body,
                                               std::string buttonText, std::string cancelText, bool systemLayer) {
  // The callback is stored in a std::function, which must be copyable, and it runs after this
  // function has returned. Sharing the promise meets both needs.
  auto promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> answer = promise->GetTask();
  Display(
      disposition, std::move(header), std::move(body), [promise](bool confirmed) { promise->TrySetResult(confirmed); },
      std::move(buttonText), std::move(cancelText), systemLayer);
  return answer;
}

std::shared_ptr<ConfirmDialogParameters> ConfirmDialog::DisplayWarning(std::string body,
                                                                       std::function<void(bool)> callback) {
  // The empty button texts make Show use the localized OK and cancel.
  return Display(ConfirmDisposition::Warning, "Are You Sure?", std::move(body), std::move(callback), "", "", false);
}

void ConfirmDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<ConfirmDialogParameters>(BaseParameters());
  if (!parameters_) return;
  const std::string confirm =
      parameters_->ConfirmText.empty() ? Common::Loc::alize(game::Embedded, "buttontext_ok") : parameters_->ConfirmText;
  const std::string cancel = parameters_->CancelText.empty() ? Common::Loc::alize(game::Embedded, "buttontext_cancel")
                                                             : parameters_->CancelText;
  SetText(BodyText, parameters_->Body);
  SetText(HeaderText, parameters_->Header);
  // Both confirm buttons get the text although only one is visible, so the choice of colour below
  // does not affect the labels.
  SetText(OKButtonText, confirm);
  SetText(RedOKButtonText, confirm);
  SetText(CancelButtonText, cancel);
  // Only Warning turns the button red; the other dispositions, Unknown included, show the green
  // one.
  const bool warning = parameters_->Disposition == ConfirmDisposition::Warning;
  SetShown(RedButton, warning);
  SetShown(GreenButton, !warning);
}

void ConfirmDialog::Answer(bool confirmed) {
  if (didCallback_) return;
  // Set before the callback runs, so a callback that closes this dialog itself does not get called
  // again with false.
  didCallback_ = true;
  if (parameters_ && parameters_->Callback) parameters_->Callback(confirmed);
}

void ConfirmDialog::OnConfirmClicked() {
  Answer(true);
  Close();
}

void ConfirmDialog::OnCancelClicked() {
  Answer(false);
  Close();
}

void ConfirmDialog::Close() {
  // Does nothing after a button click, which has already answered. For any other close, such as
  // the back key, this is where the caller hears false, before the base class reports the dialog
  // closed.
  Answer(false);
  BaseDialog::Close();
}

}  // namespace Vevidu::Game
