/*
 * Checks that the content manager gives back a shop's shelves in the order in which the pack's
 * bytes list them, which a protobuf map doesn't keep by itself. The test writes those bytes by
 * hand, loads them and then reads the order both directly and through GetShelvesInOrder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/testing/TestContentManager.h"
#include "schema/game/shop/ShopComponent.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

// The main shop with its shelves encoded in the given order, one per
// occurrence of the components field, as a raw pack entry.
std::string EncodedShop(const std::vector<std::string>& keys) {
  // Parsing joined protobuf messages merges them, so four parts with one shelf each read back as
  // one shop with four shelves, while the bytes keep the order of the keys.
  std::string encoded;
  for (const std::string& key : keys) {
    game::EntityTemplate part;
    part.set_entity_template_id(KnownETs::MainShopEtid);
    (*part.mutable_components()->mutable_shop()->mutable_shelves())[key].set_priority(1);
    encoded += part.SerializeAsString();
  }
  return encoded;
}

TEST(ShopShelfOrderTest, TheManagerKeepsTheOrderInWhichThePackListsTheShelves) {
  TestContentPack pack;
  pack.Add(KnownETs::MainShopEtid, "e_main_shop");
  pack.SetRawEntry(KnownETs::MainShopEtid, EncodedShop({"Offers", "Gems", "Coins", "Bundles"}));
  pack.Add(5, "e_coins").mutable_components()->mutable_resource();
  TestContentManager content(pack);
  EntityTemplateManager& manager = content.Manager();

  const game::ShopComponent& shop = manager.GetEntityTemplateById(KnownETs::MainShopEtid)->components().shop();
  EXPECT_EQ(manager.ShelfOrder(shop), (std::vector<std::string>{"Offers", "Gems", "Coins", "Bundles"}));
  std::vector<std::string> walked;
  for (const auto& entry : game::GetShelvesInOrder(shop, manager.ShelfOrder(shop))) walked.push_back(*entry.ShelfName);
  EXPECT_EQ(walked, (std::vector<std::string>{"Offers", "Gems", "Coins", "Bundles"}));

  // The order belongs to the manager's own component object, so an equal copy at another address
  // has none.
  const game::ShopComponent copy = shop;  // not the cached template's
  EXPECT_TRUE(manager.ShelfOrder(copy).empty());
  // Fetching another template must not drop the order already kept for the shop.
  manager.GetEntityTemplateById(5);
  EXPECT_EQ(manager.ShelfOrder(shop).size(), 4u);
}

}  // namespace
}  // namespace Vevidu::Game
