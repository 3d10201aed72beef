#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/shop/content_shop.pb.h"
#include "game/templates/content.pb.h"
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

// The authored shelf order of each shop template that has one, by template id:
// what the content build reads from the authoring files and carries to the
// pack and the editor's library.
using ShelfOrders = std::map<std::int32_t, std::vector<std::string>>;

// A template in protobuf binary form whose shop lists its shelves in `order`
// (GetShelvesInOrder), one occurrence of the shop per shelf, so that
// ReadShelfOrder gives the order back; it parses to the same template. The
// rest, and a template without a shop, is encoded deterministically.
std::string EncodeWithShelfOrder(const EntityTemplate& et, const std::vector<std::string>& order);

// A content set in protobuf binary form, its templates by ascending id, each
// as EncodeWithShelfOrder writes it with its entry of `orders`.
std::string EncodeWithShelfOrders(const ContentSet& library, const ShelfOrders& orders);
// The shelf order of each template of an encoded content set whose shop lists
// shelves; empty when the bytes cannot be walked.
ShelfOrders ReadShelfOrders(std::string_view encodedContentSet);

// The run-time `ShelfName` of each shelf, owned by the shop layer, which
// writes the shelf's key on every fetch; empty until the first fetch.
using ShopShelfNames = SideRecords<ShopShelf, std::string>;

}  // namespace game
