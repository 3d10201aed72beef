/*
 * Asks the player to confirm a price and answers with a result that repeats the cost and whether
 * it was affordable, next to the player's choice. The buttons and Close share one guarded Answer,
 * so the first answer stands.
 */
#include "ui/dialogs/ConfirmSpendDialog.h"

#include <utility>

#include "common/text/CultureInfo.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/Colors.h"

namespace Vevidu::Game {

Engine::Task<ConfirmSpendResult> ConfirmSpendDialog::Display(std::string header, std::string body, std::int32_t cost,
                                                             bool canAfford, std::string cancelText) {
  auto parameters = std::make_shared<ConfirmSpendDialogParameters>();
  parameters->Header = std::move(header);
  parameters->Body = std::move(body);
  parameters->Cost = cost;
  parameters->CanAfford = canAfford;
  parameters->CancelText = std::move(cancelText);
  Engine::Task<ConfirmSpendResult> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void ConfirmSpendDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<ConfirmSpendDialogParameters>(BaseParameters());
  if (!parameters_) return;
  // Filled in before any click, so a dismissed dialog also returns the cost and affordability,
  // with UserConfirmed false.
  Result = {.Cost = parameters_->Cost, .CanAfford = parameters_->CanAfford, .UserConfirmed = false};
  if (BodyText) BodyText->SetText(parameters_->Body);
  if (HeaderText) HeaderText->SetText(parameters_->Header);
  if (OKButtonText) {
    OKButtonText->SetText(Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{parameters_->Cost}));
    // The colour is the only effect of a price out of reach: the confirm button still answers
    // true, so the caller must check CanAfford too.
    OKButtonText->SetColor(parameters_->CanAfford ? UI::Colors::SpendTextButtonColor
                                                  : UI::Colors::SpendTextButtonColorInvalid);
  }
  if (CancelButtonText) CancelButtonText->SetText(parameters_->CancelText);
}

void ConfirmSpendDialog::Answer(bool confirmed) {
  if (didCallback_) return;
  didCallback_ = true;
  Result.UserConfirmed = confirmed;
  if (parameters_) parameters_->Promise.TrySetResult(Result);
}

void ConfirmSpendDialog::OnConfirmClicked() {
  Answer(true);
  Close();
}

void ConfirmSpendDialog::OnCancelClicked() {
  Answer(false);
  Close();
}

void ConfirmSpendDialog::Close() {
  // Catches exits that used neither button; after a click it changes nothing.
  Answer(false);
  BaseDialog::Close();
}

}  // namespace Vevidu::Game
