/*
 * Runs the shared course of a prompt for one product, while the derived dialog supplies the
 * purchase location and any extra drawing. Show resets the flags, loads the product and starts the
 * delayed fade of the close button. A buy click goes through BeginPurchase and BeginIAPPurchase to
 * the store. Close is held back by isPurchasing_ during the sale and answers the promise with
 * didPurchase_.
 */
#include "features/shop/StoreProductPromptDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "features/analytics/Stats.h"
#include "features/shop/OfferStorePurchase.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> StoreProductPromptDialog::DisplayPrompt(std::shared_ptr<StoreProductPromptParams> parameters) {
  // Taken first, because the parameters are moved away in the next step and the pointer is empty
  // after that.
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return answer;
}

void StoreProductPromptDialog::Show() {
  didPurchase_ = false;
  isPurchasing_ = false;
  parameters_ = std::dynamic_pointer_cast<StoreProductPromptParams>(BaseParameters());
  if (!parameters_) return;
  product_ = OfferStorePurchase::Template(parameters_->IapEtid);
  Stats::Count(StatsAction::no_ads_gem_popup_viewed);
  // Stays in force until UnBlurAll in Close.
  if (UIManager* manager = UIManager::Installed()) manager->BlurAll();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LTODialogPrompt");
  OfferStorePurchase::FillRows(Items, OfferStorePurchase::IapGrants(product_), true, false);
  if (IAPPurchaseLabel) IAPPurchaseLabel->SetText(OfferStorePurchase::BuyLabel(product_));
  // Called once product_ is set and the rows are filled, so an override can read Product().
  ShowDetails();
  // Invisible at first; the fade begins after 1.5 seconds and takes 0.35 seconds.
  if (CloseButton) CloseButton->alpha = 0;
  Common::TaskExtensions::WrapErrors(ShowCloseButtonIfNeeded());
}

Engine::Task<void> StoreProductPromptDialog::ShowCloseButtonIfNeeded() {
  co_await Engine::Delay(CloseButtonDelayMs);
  // Much can happen during the delay: the dialog may be gone, or a quick purchase may have
  // succeeded, in which case the button stays hidden while the celebration runs.
  if (IsDestroyed() || didPurchase_ || !CloseButton) co_return;
  Engine::PropertyTweens::Fade(*CloseButton, 1, CloseButtonFadeSeconds);
}

void StoreProductPromptDialog::Close() {
  // While a sale is out nothing is undone: the blur stays and the promise remains open for a later
  // Close.
  if (isPurchasing_) return;
  if (UIManager* manager = UIManager::Installed()) manager->UnBlurAll();
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(didPurchase_);
}

void StoreProductPromptDialog::OnBuyClicked() { Common::TaskExtensions::WrapErrors(BeginPurchase()); }

Engine::Task<void> StoreProductPromptDialog::BeginPurchase() {
  isPurchasing_ = true;
  bool bought = false;
  try {
    bought = co_await BeginIAPPurchase();
  } catch (...) {
    // Left set, the flag would keep Close from ever working.
    isPurchasing_ = false;
    throw;
  }
  // Cleared ahead of the Close below, which would otherwise return without closing or answering.
  isPurchasing_ = false;
  didPurchase_ = bought;
  if (didPurchase_) Close();
}

Engine::Task<bool> StoreProductPromptDialog::BeginIAPPurchase() {
  // A named record: gcc 12 frees a braced temporary argument of a coroutine twice.
  OfferStorePurchase::Options options = {
      .location = PurchaseLocation(),
      .overlayTitle = OfferStorePurchase::ProcessingOrder,
      .cancelledAlert = OfferStorePurchase::CancelledAlert::None,
      .celebrateOnSystemLayer = true,
      // Known before the celebration ends, so the close stays hidden;
      // the sale settles outside the dialog, which may have gone by then.
      .onSucceeded = [self = Engine::Ref<StoreProductPromptDialog>(*this)](const game::EntityTemplate&) {
        if (self) self->didPurchase_ = true;
      }};
  co_return co_await OfferStorePurchase::Run(parameters_->IapEtid, std::move(options));
}

}  // namespace Vevidu::Game
