/*
 * Tests the choice of a layout path and of the cheapest catalog item that covers a shortfall, with
 * fakes in place of the requirement and template lookups. The layout test changes one layout and
 * one fake step by step, so its later expectations depend on the earlier steps. The catalog tests
 * fill their data through a fixture that writes an item and its template together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/game/shop/ShopCatalog.h"
#include "schema/game/shop/ShopItemLayout.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

constexpr int Gems = 105191;

ShopItemLayout::PathOverride& AddOverride(ShopItemLayout& layout, const std::string& path,
                                          std::initializer_list<std::string> subjects) {
  ShopItemLayout::PathOverride& override = *layout.add_overrides();
  override.set_path(path);
  *override.mutable_requirements() = FakeRequirementManager::With(subjects);
  return override;
}

TEST(ShopItemLayoutTest, FirstPassingOverrideGivesThePathUnlessItIsEmpty) {
  ShopItemLayout layout;
  layout.set_path("UI/Shop/Default");
  FakeRequirementManager check;
  EXPECT_EQ(GetLayoutPath(layout, check), "UI/Shop/Default");

  // The fake passes a subject until Fail names it, so the first override wins at first and the
  // later ones are reached by failing subjects one at a time.
  AddOverride(layout, "UI/Shop/Vip", {"vip"});
  AddOverride(layout, "", {"new"});
  AddOverride(layout, "UI/Shop/Any", {});
  EXPECT_EQ(GetLayoutPath(layout, check), "UI/Shop/Vip");
  check.Fail("vip");
  EXPECT_EQ(GetLayoutPath(layout, check), "UI/Shop/Default");  // the empty override stops the search
  check.Fail("new");
  EXPECT_EQ(GetLayoutPath(layout, check), "UI/Shop/Any");  // no requirements: chosen once reached

  // Removes one element at index 2, the override without requirements. The two that remain both
  // fail, so the search ends without a match.
  layout.mutable_overrides()->DeleteSubrange(2, 1);
  EXPECT_EQ(GetLayoutPath(layout, check), "UI/Shop/Default");
}

class ShopCatalogTest : public testing::Test {
 protected:
  // A catalog item bought through an IAP template granting `amount` of `currency` at that price.
  void AddPackage(const std::string& id, int iapEtid, int pennies, int currency, int amount) {
    ShopItem& item = *catalog_.add_contents();
    item.set_item_id(id);
    item.set_iap_entity_template_id(iapEtid);
    IAPComponent& iap = *templates_.Add(iapEtid).mutable_iap();
    iap.set_msrp_pennies(pennies);
    Grant& grant = *iap.add_grants();
    grant.set_grant_type(ResourceGrant);
    grant.set_grant_subject_id(currency);
    grant.set_grant_amount(amount);
  }
  std::string Cheapest(int missing) {
    const ShopItem* item = FindCheapestCoveringItem(catalog_, templates_, Gems, missing);
    return item != nullptr ? item->item_id() : "none";
  }

  FakeEntityTemplateProvider templates_;
  ShopCatalog catalog_;
};

TEST_F(ShopCatalogTest, CheapestPackageCoveringTheShortfall) {
  AddPackage("big", 1, 999, Gems, 1000);
  AddPackage("small", 2, 199, Gems, 100);
  AddPackage("medium", 3, 499, Gems, 500);
  // Same price as "medium" but a larger grant: at 101 both cover and the earlier one is expected,
  // at 550 only this one does.
  AddPackage("medium_twin", 4, 499, Gems, 550);
  AddPackage("coins", 5, 1, 111965, 5000);  // another resource does not cover it
  struct Case {
    int missing;
    std::string item;
  };
  // The cases sit on the edges of the grants: 100 is still covered by "small", 101 is not, and
  // 1001 exceeds the largest grant of 1000.
  for (const Case& c : std::vector<Case>{
           {1, "small"}, {100, "small"}, {101, "medium"}, {550, "medium_twin"}, {551, "big"}, {1001, "none"}}) {
    EXPECT_EQ(Cheapest(c.missing), c.item) << c.missing;
  }
}

TEST_F(ShopCatalogTest, ItemsWithoutAnIapTemplateArePassedOver) {
  catalog_.add_contents()->set_item_id("no_iap");
  ShopItem& broken = *catalog_.add_contents();
  broken.set_item_id("missing_iap");
  // No template is added under 77, so this item's lookup finds nothing.
  broken.set_iap_entity_template_id(77);
  templates_.Add(78).mutable_piggy_bank();
  ShopItem& notIap = *catalog_.add_contents();
  notIap.set_item_id("not_iap");
  notIap.set_iap_entity_template_id(78);
  AddPackage("real", 9, 299, Gems, 200);
  EXPECT_EQ(Cheapest(50), "real");
  // The three lookups are for 77, 78 and 9.
  EXPECT_EQ(templates_.LookupsById(), 3);  // an item naming no template is not looked up
}

}  // namespace
}  // namespace game
