#pragma once

#include <string>

#include "game/shop/tuning_shop.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The view path of a shop item: the first override whose requirements pass
// gives its path, unless that path is empty (later overrides are not tried);
// `path` when it is empty or no override passes.
std::string GetLayoutPath(const ShopItemLayout& layout, const RequirementCheck& requirements);

}  // namespace game
