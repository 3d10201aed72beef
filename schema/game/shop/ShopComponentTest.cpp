#include "schema/game/shop/ShopComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/templates/content.pb.h"

namespace game {
namespace {

// An encoded template whose shop lists one shelf per occurrence of the
// components field, so the order on the wire is the order given here (a
// single encoded map would come out in no set order).
std::string EncodedShop(const std::vector<std::string>& keys) {
  std::string encoded;
  for (const std::string& key : keys) {
    EntityTemplate part;
    part.set_entity_template_id(105202);
    (*part.mutable_components()->mutable_shop()->mutable_shelves())[key].set_priority(1);
    encoded += part.SerializeAsString();
  }
  return encoded;
}

std::vector<std::string> Names(const std::vector<ShopShelfEntry>& shelves) {
  std::vector<std::string> names;
  names.reserve(shelves.size());
  for (const ShopShelfEntry& entry : shelves) names.push_back(*entry.ShelfName);
  return names;
}

TEST(ShopComponentTest, TheShelfOrderIsTheOrderOfTheEncodedEntries) {
  const std::string encoded = EncodedShop({"Gems", "Bundles", "Coins", "Bundles"});
  EXPECT_EQ(ReadShelfOrder(encoded), (std::vector<std::string>{"Gems", "Bundles", "Coins"}));

  EntityTemplate shopEt;
  ASSERT_TRUE(shopEt.ParseFromString(encoded));
  EXPECT_EQ(shopEt.components().shop().shelves().size(), 3u);

  EntityTemplate noShop;
  noShop.set_entity_template_id(5);
  noShop.mutable_components()->mutable_resource();
  EXPECT_TRUE(ReadShelfOrder(noShop.SerializeAsString()).empty());
  EXPECT_TRUE(ReadShelfOrder(encoded.substr(0, encoded.size() - 3)).empty());       // cut short
  EXPECT_TRUE(ReadShelfOrder(std::string("\x22\xff\xff\xff\xff\x0f", 6)).empty());  // a length past the end
  EXPECT_TRUE(ReadShelfOrder(encoded + std::string(1, '\0')).empty());              // a zero tag
}

TEST(ShopComponentTest, ShelvesFollowTheOrderThenTheirKeys) {
  ShopComponent shop;
  for (const char* key : {"Gems", "Bundles", "Coins", "Ads"}) (*shop.mutable_shelves())[key];

  EXPECT_EQ(Names(GetShelvesInOrder(shop, {"Gems", "Coins", "Bundles", "Ads"})),
            (std::vector<std::string>{"Gems", "Coins", "Bundles", "Ads"}));
  // Keys the shop lacks are passed over; shelves the order lacks follow by key.
  EXPECT_EQ(Names(GetShelvesInOrder(shop, {"Coins", "Gone", "Coins"})),
            (std::vector<std::string>{"Coins", "Ads", "Bundles", "Gems"}));
  EXPECT_EQ(Names(GetShelvesInOrder(shop, {})), (std::vector<std::string>{"Ads", "Bundles", "Coins", "Gems"}));

  const auto shelves = GetShelvesInOrder(shop, {"Gems"});
  EXPECT_EQ(shelves[0].Shelf, &shop.shelves().at("Gems"));  // the shop's own records
}

}  // namespace
}  // namespace game
