/*
 * Shows one store package and answers, through a promise carried in the dialog's parameters,
 * whether it was bought. Display creates the promise and returns its task, Show fills the labels
 * and rows from the package's template, and a purchase or a plain close settles the answer. The
 * purchasing_ flag blocks both a second purchase and a close while a sale is running.
 */
#include "features/shop/GenericPackageDialog.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "engine/scene/Node.h"
#include "features/shop/OfferStorePurchase.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// A package may name no description (or no title): its label stays empty rather than show a key.
std::string ShopText(const std::string& key) {
  return key.empty() ? std::string() : Common::Loc::alize(game::Shop, key);
}

}  // namespace

Engine::Task<bool> GenericPackageDialog::Display(std::int32_t packageEntityTemplateId) {
  auto parameters = std::make_shared<GenericPackageDialogParams>(packageEntityTemplateId, Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void GenericPackageDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<GenericPackageDialogParams>(BaseParameters());
  // With parameters of another type parameters_ stays null, and the purchase click then does
  // nothing.
  if (!parameters_) return;
  const game::EntityTemplate* product = OfferStorePurchase::Template(parameters_->EntityTemplateId);
  if (product != nullptr) {
    const auto& keys = product->components().iap().loc_keys();
    if (HeaderText) HeaderText->SetText(ShopText(keys.title()));
    if (DescriptionText) DescriptionText->SetText(ShopText(keys.description()));
  }
  OfferStorePurchase::FillRows(Items, OfferStorePurchase::IapGrants(product), false, false);
  if (IAPPurchaseLabel) IAPPurchaseLabel->SetText(OfferStorePurchase::BuyLabel(product));
}

void GenericPackageDialog::Close() {
  // Closed under a running sale (the back key), the caller would hear that nothing was bought.
  if (purchasing_) return;
  BaseDialog::Close();
  // Resolved with Try because the sale's settlement is handed the same promise and may have
  // answered already.
  if (parameters_) parameters_->Promise.TrySetResult(DidPurchase);
}

void GenericPackageDialog::OnPurchaseClicked() {
  if (purchasing_ || !parameters_) return;
  purchasing_ = true;
  // The sale can outlast the dialog, so the callback holds a checked reference instead of `this`.
  // It returns false when the dialog is gone or going, and true once the dialog has taken the
  // result.
  const Engine::Ref<GenericPackageDialog> self(*this);
  OfferStorePurchase::Settle(BeginIAPPurchase(), parameters_->Promise, [self](bool bought) {
    GenericPackageDialog* dialog = self.Get();
    if (dialog == nullptr || dialog->GetNode().IsPendingDestroy()) return false;
    dialog->EndPurchase(bought);
    return true;
  });
}

void GenericPackageDialog::EndPurchase(bool bought) {
  // Cleared before Close, which would otherwise return at once. After a sale that bought nothing
  // the dialog stays open and the player can try again.
  purchasing_ = false;
  DidPurchase = bought;
  if (bought) Close();
}

Engine::Task<bool> GenericPackageDialog::BeginIAPPurchase() {
  if (!parameters_) return Engine::Task<bool>::FromResult(false);
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = OfferStorePurchase::ProcessingOrder,
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::None,
                                         .celebrateOnSystemLayer = false,
                                         .onSucceeded = [catcher = ClickCatch](const game::EntityTemplate&) {
                                           if (Engine::Node* node = catcher.Get()) node->SetActive(true);
                                         }};
  return OfferStorePurchase::Run(parameters_->EntityTemplateId, std::move(options));
}

void GenericPackageOffer::DisplayPackage(std::int32_t iapEntityTemplateId) {
  // The answer is dropped here; the wrapper is there for errors in a task nobody awaits.
  Common::TaskExtensions::WrapErrors(GenericPackageDialog::Display(iapEntityTemplateId));
}

}  // namespace Vevidu::Game
