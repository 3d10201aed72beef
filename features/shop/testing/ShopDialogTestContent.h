#pragma once

#include <cstdint>

#include "content/testing/TestContentPack.h"
#include "features/store/testing/StoreTestContent.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game::ShopDialogTestContent {

// The store's test products, with a main shop whose items use every view
// layout of the shop, priced in the premium currency (KnownETs::Coins):
//   "iap"      "coin_pack" (store, "premium_pack" at $4.99: a counter, 300
//              premium, 4 tile upgrades and 200 premium),
//              "ad_free_bundle" (bundle; 2,880 ad-free minutes, 200 coins and
//              two grants of 5 gems, $6.99), "vip_bundle" (bundle,
//              visible only with the flag "vip_shown", its title from loc keys),
//              "weekly_plan" (a subscription, which the shop refuses)
//   "powerups" "gems_10" (50 premium, 10 gems), "gems_huge" (5,000 premium)
//   "special"  "spring_offer" (offer item of SpringOffer, $2.99)
//   "tickets"  hidden: "tickets_3" (30 premium), "tickets_8" (70 premium)
// The ticket resource lists "tickets_8", "tickets_3" and "no_such_item".
inline constexpr std::int32_t Premium = KnownETs::Coins;
inline constexpr std::int32_t Tickets = KnownETs::ResourceEventTicket;
inline constexpr std::int32_t AdFreeBundle = 156100;
inline constexpr std::int32_t VipBundle = 156101;
inline constexpr std::int32_t SpringProduct = 156102;
inline constexpr std::int32_t SpringOffer = 156103;
inline constexpr std::int32_t PremiumPack = 156104;
inline constexpr std::int32_t IapCatalog = 156110;
inline constexpr std::int32_t PowerupsCatalog = 156111;
inline constexpr std::int32_t SpecialCatalog = 156112;
inline constexpr std::int32_t TicketsCatalog = 156113;

TestContentPack Pack();

}  // namespace Vevidu::Game::ShopDialogTestContent

namespace Platform::Store {
class StoreCatalogue;
}

namespace Vevidu::Game::ShopDialogTestContent {
// The store's catalogue with the shop's own products added.
void AddProducts(Platform::Store::StoreCatalogue& catalogue);
}  // namespace Vevidu::Game::ShopDialogTestContent
