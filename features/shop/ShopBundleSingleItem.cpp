#include "features/shop/ShopBundleSingleItem.h"

namespace Vevidu::Game {

bool ShopBundleSingleItem::GrantHint::Matches(const game::Grant* /*grant*/) { return false; }

bool ShopBundleSingleItem::Load(const game::Grant& /*gr*/, bool /*includeX*/, bool /*includeAdFree*/,
                                bool /*preferHeroIcon*/, const std::string& /*specialNoticeText*/) {
  return false;
}

void ShopBundleSingleItem::PopulateShopBundleItemsFromGrants(const std::vector<ShopBundleSingleItem*>& /*items*/,
                                                             const std::vector<game::Grant>& /*grants*/,
                                                             bool /*includeX*/, bool /*includeAdFree*/,
                                                             bool /*preferHeroIcon*/,
                                                             const SpecialNoticeGrantMap* /*specialNoticeGrantMap*/) {}

std::vector<ShopBundleSingleItem*> ShopBundleSingleItem::GetShiftedBundleItemsOrderToMatchGrantHints(
    const std::vector<ShopBundleSingleItem*>& items, const std::vector<game::Grant>& /*grants*/) {
  return items;
}

bool ShopBundleSingleItem::ShouldLoadLootTableGrant(const game::Grant& /*gr*/) { return false; }

}  // namespace Vevidu::Game
