#pragma once

#include <cstdint>

#include "game/shop/content_shop.pb.h"
#include "game/templates/tuning_asset.pb.h"

namespace game {

// A template's icon; null when the template has no asset component or it no icon.
const AssetRef* GetIcon(const AssetComponent* asset);
// The larger picture where a screen prefers it: `hero_icon`, else `icon`.
const AssetRef* GetHeroIcon(const AssetComponent* asset);

// What a shop item shows as its icon: its own presentation's icon, else the
// icon of the template of its first resource grant, else nothing.
struct ShopItemIcon {
  const AssetRef* icon = nullptr;
  std::int32_t resourceEtid = 0;
};
ShopItemIcon GetShopItemIcon(const ShopItem& item);

}  // namespace game
