/*
 * Resolves a shop item's view path by searching the overrides in order and falling back to the
 * layout's own path.
 */
#include "schema/game/shop/ShopItemLayout.h"

namespace game {

std::string GetLayoutPath(const ShopItemLayout& layout, const RequirementCheck& requirements) {
  const ShopItemLayout::PathOverride* chosen = FindFirstPassing(layout.overrides(), requirements);
  return chosen == nullptr || chosen->path().empty() ? layout.path() : chosen->path();
}

}  // namespace game
