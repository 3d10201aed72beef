#pragma once

#include "game/shop/tuning_shop.pb.h"
#include "schema/game/shop/ShopItemList.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace game {

// Every item of the named catalog template, unchanged and in catalog order:
// the catalog's own records, not copies. A missing template, or one without a
// catalog, is logged and gives an empty list. `playerTemplates` is the
// template lookup of the player the shop is fetched for.
ShopItemList FetchContents(const StaticShopDataSource& source, Vevidu::Game::IEntityTemplateProvider& playerTemplates);

}  // namespace game
