#pragma once

#include <string>

#include "game/shop/content_offers.pb.h"
#include "game/shop/content_shop.pb.h"

namespace game {

// The Shop-sheet key of a bundle's name: the title of its IAP template's
// `loc_keys` (used as it stands, even empty), else the item's `item_id`.
// `iap` is the item's IAP template's component, null for none.
const std::string& GetShopBundleNameKey(const ShopItem& item, const IAPComponent* iap);

}  // namespace game
