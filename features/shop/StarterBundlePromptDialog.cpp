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
  banner_.Begin();
  parameters_ = std::dynamic_pointer_cast<StarterBundlePromptDialogParams>(BaseParameters());
  if (!parameters_) return;
  if (IAdjustManager* adjust = ServiceLocator::Adjust();
      adjust != nullptr && !adjust->StarterBundleOfferedToken().empty())
    adjust->LogEvent(adjust->StarterBundleOfferedToken());
  const game::EntityTemplate* product = OfferStorePurchase::Template(parameters_->IapEtid);
  OfferStorePurchase::FillRows(Items, OfferStorePurchase::IapGrants(product), false, false);
  if (IAPPurchaseLabel) IAPPurchaseLabel->SetText(OfferStorePurchase::BuyLabel(product));
  OfferPromptWindow::RecordPrompt();
}

void StarterBundlePromptDialog::Close() {
  BaseDialog::Close();
  banner_.End();
  if (parameters_) parameters_->Promise.TrySetResult(DidPurchase);
}

void StarterBundlePromptDialog::OnOkClicked() { Common::TaskExtensions::WrapErrors(BeginPurchase()); }

Engine::Task<void> StarterBundlePromptDialog::BeginPurchase() {
  DidPurchase = co_await BeginIAPPurchase();
  if (DidPurchase) Close();
}

Engine::Task<bool> StarterBundlePromptDialog::BeginIAPPurchase() {
  if (!parameters_) co_return false;
  // A named record: gcc 12 frees a braced temporary argument of a coroutine twice.
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = OfferStorePurchase::ProcessingOrder,
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::NormalLayer,
                                         .celebrateOnSystemLayer = false};
  co_return co_await OfferStorePurchase::Run(OfferStorePurchase::Template(parameters_->IapEtid), std::move(options));
}

}  // namespace Vevidu::Game
