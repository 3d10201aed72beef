/*
 * Chooses the picture for a template or shop item by falling back in steps; returned pointers
 * point into the messages passed in.
 */
#include "schema/game/templates/AssetComponent.h"

namespace game {

const AssetRef* GetIcon(const AssetComponent* asset) {
  return asset != nullptr && asset->has_icon() ? &asset->icon() : nullptr;
}

const AssetRef* GetHeroIcon(const AssetComponent* asset) {
  if (asset != nullptr && asset->has_hero_icon()) return &asset->hero_icon();
  return GetIcon(asset);
}

ShopItemIcon GetShopItemIcon(const ShopItem& item) {
  if (const AssetRef* own = GetIcon(item.has_presentation() ? &item.presentation() : nullptr)) return {own, 0};
  for (const Grant& grant : item.contents()) {
    // The first resource grant ends the search; its template id is returned unresolved.
    if (grant.grant_type() == ResourceGrant) return {nullptr, grant.grant_subject_id()};
  }
  return {};
}

}  // namespace game
