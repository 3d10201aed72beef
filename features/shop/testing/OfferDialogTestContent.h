#pragma once

#include <cstdint>

#include "features/shop/testing/ShopDialogTestContent.h"

namespace Platform::Store {
class StoreCatalogue;
}

namespace Vevidu::Game::OfferDialogTestContent {

// The shop's test content with the offer dialogs' own products, offers, a
// piggy bank and a five-step progressive ladder, every feature unlocked.
// Coins and gems are the store's test resources.
inline constexpr std::int32_t Coins = StoreTestContent::Coins;
inline constexpr std::int32_t Gems = StoreTestContent::Gems;
// Products, "app.test." + binding, in dollars:
inline constexpr std::int32_t SingleProduct = 161000;   // $4.99: 500 coins, 20 gems
inline constexpr std::int32_t NormalProduct = 161001;   // $9.99, the price offers compare with
inline constexpr std::int32_t ItemA = 161002;           // $4.99: 100 coins
inline constexpr std::int32_t ItemB = 161003;           // $2.99: 50 coins
inline constexpr std::int32_t MissingProduct = 161004;  // no template
inline constexpr std::int32_t HolidayProduct = 161006;  // $5.99: 100 coins, a day ad-free, 5 gems
inline constexpr std::int32_t Starter = 161007;         // $1.99: 300 coins, 10 gems
inline constexpr std::int32_t LowGems = 161009;         // $0.99: 50 gems
inline constexpr std::int32_t NoAds = 161010;           // $3.99: 2,160 ad-free minutes, 200 coins; was NoAdsBefore
inline constexpr std::int32_t NoAdsBefore = 161011;     // $7.99
inline constexpr std::int32_t Package = 161012;         // $4.99: 500 gems, its title and description from loc keys
inline constexpr std::int32_t PiggyProduct = 161013;    // $2.99, the bank's own goods only
inline constexpr std::int32_t LadderPaid = 161014;      // $0.99: 50 gems
// Offers, each a day long, by display priority:
inline constexpr std::int32_t SingleOffer = 161050;      // 10: SingleProduct, normally NormalProduct
inline constexpr std::int32_t HolidayOffer = 161051;     // 20: "UI/Dialogs/HolidayLTODialog", empty hud path
inline constexpr std::int32_t MultiOffer = 161052;       // 30: items A (40% off), the missing product, B (computed)
inline constexpr std::int32_t EmptyMultiOffer = 161053;  // 40: "UI/Dialogs/MultiOfferLTODialog" with no items
inline constexpr std::int32_t PairOffer = 161054;        // 50: "UI/Dialogs/MultiOfferLTODialog", items A and B
inline constexpr std::int32_t PiggyBank = 161060;        // coins: full at 1,000, sold from 500, 100 a fill
// The ladder's window: three days from this instant, every seven days.
// The skip-its feature opens when this counter is at least 1.
inline constexpr const char* SkipItsOpen = "skip_its_open";

// Which hard-bot offers apply: 0 the video and premium-currency ones, 3 the store one.
inline constexpr const char* HardBotCase = "hard_bot_case";
inline constexpr std::int32_t HardBotGemPrice = 1200;  // was 2,000
inline constexpr const char* HardBotDiscountKey = "hard_bot_test_discount";

// The shop's chests: a "silver" video chest of 5 gems on an hour's cooldown,
// a "gold" chest of 20 gems for 50 premium; the wheel cools down for 600 s.
inline constexpr const char* VideoChestType = "silver";
inline constexpr const char* PaidChestType = "gold";
inline constexpr std::int32_t VideoChestCooldown = 3600;
inline constexpr std::int32_t PaidChestCost = 50;
inline constexpr std::int64_t LadderStart = StoreTestContent::LadderStart;
inline constexpr std::int32_t LadderSteps = 5;

TestContentPack Pack();
// Pack, with the sign-up's three fixed plans (KnownETs::IapVipWeekly01 and
// the monthly and yearly ones) on their own store products.
TestContentPack PackWithFixedPlans();
void AddProducts(Platform::Store::StoreCatalogue& catalogue);

}  // namespace Vevidu::Game::OfferDialogTestContent
