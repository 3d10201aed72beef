/*
 * Adds two details to the shared store product prompt: the price of the product this one
 * discounts, and the number of ad-free days it grants. Both are derived from Product() when
 * ShowDetails runs, and a label that is not bound is skipped.
 */
#include "features/shop/NoAdsBundlePromptDialog.h"

#include <memory>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/shop/ShopItemViewBase.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IIAPManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

Engine::Task<bool> NoAdsBundlePromptDialog::Display(std::int32_t iapEtid) {
  return DisplayPrompt(std::make_shared<NoAdsBundlePromptDialogParams>(iapEtid, Engine::Promise<bool>()));
}

void NoAdsBundlePromptDialog::ShowDetails() {
  SetDiscountedPrice();
  SetAdFreeDays();
}

void NoAdsBundlePromptDialog::SetDiscountedPrice() {
  // An id of 0 stands for no former product, and the label then keeps the text it has.
  const std::int32_t discounted = Product() != nullptr ? Product()->components().iap().discounted_iap_etid() : 0;
  if (discounted == 0 || !DiscountedLabel) return;
  const game::EntityTemplate* former = OfferStorePurchase::Template(discounted);
  IIAPManager* iap = ServiceLocator::IapManager();
  const std::string price =
      former != nullptr && iap != nullptr ? iap->StoreFieldsOf(former->components().iap()).LocalizedPrice : "";
  DiscountedLabel->SetText("Before " + price);
}

void NoAdsBundlePromptDialog::SetAdFreeDays() {
  for (const game::Grant& grant : OfferStorePurchase::IapGrants(Product())) {
    // The days come from the product's ad-free grant; grants of other types are passed over, and
    // with several such grants the last one decides the text.
    if (grant.grant_type() != game::ExtendAdFreeGrant) continue;
    const std::int32_t days = ShopItemViewBase::AdFreeDays(grant.grant_amount());
    // Entry 0 is the amount substitution declared with subs_. Its value must be in place before
    // the phrase is looked up below, where 1 day takes the singular key and 2 days the plural one.
    subs_[0].second = Common::CultureInfo::CurrentCulture().FormatN0(static_cast<std::int64_t>(days));
    if (AdFreeDaysLabel)
      AdFreeDaysLabel->SetText(
          Common::Loc::alize(game::Shop, days < 2 ? "add_free_duration_day" : "add_free_duration_days", subs_));
  }
}

}  // namespace Vevidu::Game
