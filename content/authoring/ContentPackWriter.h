#pragma once

#include <string>

#include "game/templates/content.pb.h"
#include "schema/game/shop/ShopComponent.h"

namespace Vevidu::Game {

// Lays a compiled library out as the content pack the game downloads: one
// entry per template (entry id = template id, contents = the template in
// protobuf binary form) in ascending id order, and the index as global
// metadata. Encodings are deterministic, so one library gives one file.
class ContentPackWriter {
 public:
  // Throws std::runtime_error when the pack cannot be built or written; a
  // pack already at the path is replaced only by a complete one. A shop
  // lists its shelves in its entry of `shelfOrders`, so that the template
  // manager reads them in the authored order.
  static void Write(const game::ContentSet& library, const std::string& path,
                    const game::ShelfOrders& shelfOrders = {});
};

}  // namespace Vevidu::Game
