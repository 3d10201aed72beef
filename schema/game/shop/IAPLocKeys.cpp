/*
 * Chooses a bundle's name key, returned as a reference into the message holding it.
 */
#include "schema/game/shop/IAPLocKeys.h"

namespace game {

const std::string& GetShopBundleNameKey(const ShopItem& item, const IAPComponent* iap) {
  return iap != nullptr && iap->has_loc_keys() ? iap->loc_keys().title() : item.item_id();
}

}  // namespace game
