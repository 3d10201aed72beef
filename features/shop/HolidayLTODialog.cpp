/*
 * Looks up the configured store product and hands its grants to the base dialog with the ad-free
 * one in front.
 */
#include "features/shop/HolidayLTODialog.h"

#include <algorithm>

#include "features/shop/OfferStorePurchase.h"

namespace Vevidu::Game {

void HolidayLTODialog::SetPurchaseDetails() {
  iapEntityTemplate_ = OfferStorePurchase::Template(config_->iap_entity_template_id());
  ShowProduct(AdFreeFirst(OfferStorePurchase::IapGrants(iapEntityTemplate_)));
}

std::vector<game::Grant> HolidayLTODialog::AdFreeFirst(std::vector<game::Grant> grants) {
  const auto adFree = std::find_if(grants.begin(), grants.end(),
                                   [](const game::Grant& g) { return g.grant_type() == game::ExtendAdFreeGrant; });
  // Rotating turns coins, ad-free, gems into ad-free, coins, gems; a swap could reorder the rest.
  if (adFree != grants.end()) std::rotate(grants.begin(), adFree, adFree + 1);
  return grants;
}

}  // namespace Vevidu::Game
