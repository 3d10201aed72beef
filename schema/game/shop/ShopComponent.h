#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/shop/content_shop.pb.h"
#include "schema/game/templates/SideRecords.h"

namespace game {

// One shelf of a shop with the key it stands under in `shelves`.
struct ShopShelfEntry {
  const std::string* ShelfName;
  const ShopShelf* Shelf;
};

// The keys of a shop template's shelves in the order its encoded form lists
// them, each where it is first met: the content's order, which the decoded map
// does not keep. Empty when the bytes hold no shop or cannot be walked.
std::vector<std::string> ReadShelfOrder(std::string_view encodedEntityTemplate);

// The shop's shelves in content order: first those named by `order`, in that
// order, then any others by ascending key (so all of them when the order is
// not known).
std::vector<ShopShelfEntry> GetShelvesInOrder(const ShopComponent& shop, const std::vector<std::string>& order);

// The run-time `ShelfName` of each shelf, owned by the shop layer, which
// writes the shelf's key on every fetch; empty until the first fetch.
using ShopShelfNames = SideRecords<ShopShelf, std::string>;

}  // namespace game
