/*
 * Finds the package to offer when a player is short of a currency, by one pass over the catalog
 * that resolves each item's IAP template and keeps the lowest price so far.
 */
#include "schema/game/shop/ShopCatalog.h"

#include <algorithm>

namespace game {
namespace {

bool Covers(const IAPComponent& iap, std::int32_t currencyEtid, std::int32_t missingAmount) {
  // Grants are not added up: two grants of 60 do not cover a shortfall of 100.
  return std::any_of(iap.grants().begin(), iap.grants().end(), [&](const Grant& grant) {
    return grant.grant_type() == ResourceGrant && grant.grant_subject_id() == currencyEtid &&
           grant.grant_amount() >= missingAmount;
  });
}

}  // namespace

const ShopItem* FindCheapestCoveringItem(const ShopCatalog& catalog, Vevidu::Game::IEntityTemplateProvider& templates,
                                         std::int32_t currencyEtid, std::int32_t missingAmount) {
  const ShopItem* cheapest = nullptr;
  std::int32_t cheapestPrice = 0;
  for (const ShopItem& item : catalog.contents()) {
    // An item without a positive IAP id is passed over before any template lookup.
    if (item.iap_entity_template_id() <= 0) continue;
    const EntityTemplate* et = templates.GetEntityTemplateById(item.iap_entity_template_id());
    if (et == nullptr || !et->components().has_iap()) continue;
    const IAPComponent& iap = et->components().iap();
    if (!Covers(iap, currencyEtid, missingAmount)) continue;
    // `cheapestPrice` means nothing until `cheapest` is set, hence the null test first; the strict
    // comparison keeps the earlier item on equal prices.
    if (cheapest == nullptr || iap.msrp_pennies() < cheapestPrice) {
      cheapest = &item;
      cheapestPrice = iap.msrp_pennies();
    }
  }
  return cheapest;
}

}  // namespace game
