/*
 * Turns a data source's template id into a shop item list that points at the records of that
 * template's catalog.
 */
#include "schema/game/shop/StaticShopDataSource.h"

#include <string>

#include "engine/core/Logger.h"

namespace game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.StaticShopDataSource"); }

}  // namespace

ShopItemList FetchContents(const StaticShopDataSource& source, Vevidu::Game::IEntityTemplateProvider& playerTemplates) {
  ShopItemList items;
  const std::int32_t etid = source.entity_template_id();
  const EntityTemplate* et = playerTemplates.GetEntityTemplateById(etid);
  if (et == nullptr) {
    Log().Error("Couldnt find shop file for data source " + std::to_string(etid));
    return items;
  }
  if (!et->components().has_shop_catalog()) {
    Log().Error("Shop data source wasn't a catalog " + std::to_string(etid));
    return items;
  }
  // Bound by reference because AddShared keeps the address: a copy made for each pass would leave
  // the list with dangling pointers.
  for (const ShopItem& item : et->components().shop_catalog().contents()) items.AddShared(item);
  return items;
}

}  // namespace game
