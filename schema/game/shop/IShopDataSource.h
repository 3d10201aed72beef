#pragma once

#include "game/player/player.pb.h"
#include "game/shop/content_shop.pb.h"
#include "schema/game/shop/ShopItemList.h"

namespace game {

// Where a shop shelf takes its items from. A fetch never fails: a problem is
// logged and gives a shorter, possibly empty, list. It reads nothing but the
// content and the player's state, so the same state gives the same items.
class IShopDataSource {
 public:
  virtual ~IShopDataSource() = default;

  virtual ShopItemList FetchContents(const Player& player, const ShopShelf& shelf) = 0;
};

}  // namespace game
