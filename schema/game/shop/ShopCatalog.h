#pragma once

#include <cstdint>

#include "game/shop/content_shop.pb.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace game {

// The cheapest package of a currency catalog that covers a shortfall: of the
// items whose IAP template grants at least `missingAmount` of the currency in
// one resource grant, the one with the lowest list price, the earlier on a
// tie; null when none covers it. Items without an IAP template are passed over.
const ShopItem* FindCheapestCoveringItem(const ShopCatalog& catalog, Vevidu::Game::IEntityTemplateProvider& templates,
                                         std::int32_t currencyEtid, std::int32_t missingAmount);

}  // namespace game
