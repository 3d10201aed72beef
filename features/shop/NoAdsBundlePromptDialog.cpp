#include "features/shop/NoAdsBundlePromptDialog.h"

#include <cmath>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "features/analytics/Stats.h"
#include "features/shop/OfferStorePurchase.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IIAPManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> NoAdsBundlePromptDialog::Display(std::int32_t iapEtid) {
  auto parameters = std::make_shared<NoAdsBundlePromptDialogParams>(iapEtid, Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

std::int32_t NoAdsBundlePromptDialog::AdFreeDays(std::int32_t minutes) {
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<std::int32_t>(std::nearbyintf(static_cast<float>(minutes) / 1440.0F));
}

void NoAdsBundlePromptDialog::Show() {
  didPurchase_ = false;
  isPurchasing_ = false;
  parameters_ = std::dynamic_pointer_cast<NoAdsBundlePromptDialogParams>(BaseParameters());
  if (!parameters_) return;
  product_ = OfferStorePurchase::Template(parameters_->IapEtid);
  Stats::Count(StatsAction::no_ads_gem_popup_viewed);
  if (UIManager* manager = UIManager::Installed()) manager->BlurAll();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LTODialogPrompt");
  const std::int32_t discounted = product_ != nullptr ? product_->components().iap().discounted_iap_etid() : 0;
  if (discounted != 0 && DiscountedLabel) {
    const game::EntityTemplate* former = OfferStorePurchase::Template(discounted);
    IIAPManager* iap = ServiceLocator::IapManager();
    const std::string price =
        former != nullptr && iap != nullptr ? iap->StoreFieldsOf(former->components().iap()).LocalizedPrice : "";
    DiscountedLabel->SetText("Before " + price);
  }
  OfferStorePurchase::FillRows(Items, OfferStorePurchase::IapGrants(product_), true, false);
  SetAdFreeDays();
  if (IAPPurchaseLabel) IAPPurchaseLabel->SetText(OfferStorePurchase::BuyLabel(product_));
  if (CloseButton) CloseButton->alpha = 0;
  Common::TaskExtensions::WrapErrors(ShowCloseButtonIfNeeded());
}

void NoAdsBundlePromptDialog::SetAdFreeDays() {
  for (const game::Grant& grant : OfferStorePurchase::IapGrants(product_)) {
    if (grant.grant_type() != game::ExtendAdFreeGrant) continue;
    const std::int32_t days = AdFreeDays(grant.grant_amount());
    subs_[0].second = Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(days));
    if (AdFreeDaysLabel)
      AdFreeDaysLabel->SetText(
          Common::Loc::alize(game::Shop, days < 2 ? "add_free_duration_day" : "add_free_duration_days", subs_));
  }
}

Engine::Task<void> NoAdsBundlePromptDialog::ShowCloseButtonIfNeeded() {
  co_await Engine::Delay(CloseButtonDelayMs);
  if (IsDestroyed() || didPurchase_ || !CloseButton) co_return;
  Engine::PropertyTweens::Fade(*CloseButton, 1, CloseButtonFadeSeconds);
}

void NoAdsBundlePromptDialog::Close() {
  if (isPurchasing_) return;
  if (UIManager* manager = UIManager::Installed()) manager->UnBlurAll();
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(didPurchase_);
}

void NoAdsBundlePromptDialog::OnBuyClicked() { Common::TaskExtensions::WrapErrors(BeginPurchase()); }

Engine::Task<void> NoAdsBundlePromptDialog::BeginPurchase() {
  isPurchasing_ = true;
  bool bought = false;
  try {
    bought = co_await BeginIAPPurchase();
  } catch (...) {
    // Left set, the flag would keep Close from ever working.
    isPurchasing_ = false;
    throw;
  }
  isPurchasing_ = false;
  didPurchase_ = bought;
  if (didPurchase_) Close();
}

Engine::Task<bool> NoAdsBundlePromptDialog::BeginIAPPurchase() {
  // A named record: gcc 12 frees a braced temporary argument of a coroutine twice.
  OfferStorePurchase::Options options = {.location = Location,
                                         .overlayTitle = OfferStorePurchase::ProcessingOrder,
                                         .cancelledAlert = OfferStorePurchase::CancelledAlert::None,
                                         .celebrateOnSystemLayer = true,
                                         // Known before the celebration ends, so the close stays hidden.
                                         .onSucceeded = [this](const game::EntityTemplate&) { didPurchase_ = true; }};
  co_return co_await OfferStorePurchase::Run(product_, std::move(options));
}

}  // namespace Vevidu::Game
