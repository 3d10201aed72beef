#pragma once

#include <memory>

#include "game/player/player.pb.h"
#include "game/shop/content_shop.pb.h"
#include "schema/game/shop/ILTOManager.h"
#include "schema/game/shop/IShopDataSource.h"
#include "schema/game/shop/LimitedTimeOfferShopDataSource.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace game {

// What the two data sources read besides their own record, held by
// reference for as long as the implementation made from them lives.
struct ShopDataSourceServices {
  // The template lookup of the player the shop is fetched for.
  Vevidu::Game::IEntityTemplateProvider* playerTemplates = nullptr;
  // The limited-time offer service.
  ILTOManager* ltos = nullptr;
  // The process-wide current player, whose offer states decide what an offer sells.
  const Player* currentPlayer = nullptr;
  // The content index's names, which name the offers' items.
  TemplateNameOf templateNames;
};

// The implementation behind whichever case of the data source's oneof is
// set, over the record itself (which must outlive it); null when no case is
// set. Neither implementation reads the shelf or the player it is given.
std::unique_ptr<IShopDataSource> GetShopDataSourceImpl(const ShopDataSource& source,
                                                       const ShopDataSourceServices& services);

}  // namespace game
