/*
 * Offers one store product and reports through a task whether it was bought. Show keeps the
 * parameters in parameters_, which the later steps rely on, and fills the dialog. OnOkClicked
 * starts the sale and passes its outcome to EndPurchase, which closes the dialog on success.
 * Banner suppression lasts from Show until a Close that is not refused.
 */
#include "features/shop/StarterBundlePromptDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "features/shop/OfferPromptWindow.h"
#include "features/shop/OfferStorePurchase.h"
#include "player/ports/IAdjustManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> StarterBundlePromptDialog::Display(std::int32_t iapEtid) {
  auto parameters = std::make_shared<StarterBundlePromptDialogParams>(iapEtid, Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void StarterBundlePromptDialog::Show() {
  // Begun ahead of the early return, so the banner is suppressed even when the parameters turn out
  // to be of another type.
  banner_.Begin();
  parameters_ = std::dynamic_pointer_cast<StarterBundlePromptDialogParams>(BaseParameters());
  if (!parameters_) return;
  // With an empty token no event is logged.
  if (IAdjustManager* adjust = ServiceLocator::Adjust();
      adjust != nullptr && !adjust->StarterBundleOfferedToken().empty())
    adjust->LogEvent(adjust->StarterBundleOfferedToken());
  const game::EntityTemplate* product = OfferStorePurchase::Template(parameters_->IapEtid);
  OfferStorePurchase::FillRows(Items, OfferStorePurchase::IapGrants(product), false, false);
  if (IAPPurchaseLabel) IAPPurchaseLabel->SetText(OfferStorePurchase::BuyLabel(product));
  // Placed after the parameter check, so a showing without a product to offer does not count.
  OfferPromptWindow::RecordPrompt();
}

void StarterBundlePromptDialog::Close() {
  // Closed under a running sale (the back key), the caller would hear that nothing was bought.
  if (purchasing_) return;
  BaseDialog::Close();
  banner_.End();
  if (parameters_) parameters_->Promise.TrySetResult(DidPurchase);
}

void StarterBundlePromptDialog::OnOkClicked() {
  // A second click while a sale is out does nothing, so one showing cannot start two sales at
  // once.
  if (purchasing_ || !parameters_) return;
  purchasing_ = true;
  const Engine::Ref<StarterBundlePromptDialog> self(*this);
  OfferStorePurchase::Settle(BeginIAPPurchase(), parameters_->Promise, [self](bool bought) {
    StarterBundlePromptDialog* dialog = self.Get();
    if (dialog == nullptr || dialog->GetNode().IsPendingDestroy()) return false;
    dialog->EndPurchase(bought);
    return true;
  });
}

void StarterBundlePromptDialog::EndPurchase(bool bought) {
  // The flag must fall before Close, which refuses while it is set. After a failed sale the dialog
  // stays open and the button works again.
  purchasing_ = false;
  DidPurchase = bought;
  if (bought) Close();
}

Engine::Task<bool> StarterBundlePromptDialog::BeginIAPPurchase() {
  if (!parameters_) return Engine::Task<bool>::FromResult(false);
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = OfferStorePurchase::ProcessingOrder,
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::NormalLayer,
                                         .celebrateOnSystemLayer = false};
  // The sale's task is passed on without being awaited, so no coroutine of this dialog has to stay
  // alive until the sale ends.
  return OfferStorePurchase::Run(parameters_->IapEtid, std::move(options));
}

}  // namespace Vevidu::Game
