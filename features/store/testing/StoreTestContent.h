#pragma once

#include <cstdint>

#include "content/testing/TestContentPack.h"

namespace Vevidu::Game::StoreTestContent {

// The products of the store's tests, bound under the application id "app.test":
inline constexpr const char* AppId = "app.test";
inline constexpr std::int32_t Coins = 130001;
inline constexpr std::int32_t Gems = 130002;
inline constexpr std::int32_t CoinPack = 130010;      // $4.99, 500 coins, "coins_500"
inline constexpr std::int32_t GemPack = 130011;       // $9.99, 100 gems, "gems_100"
inline constexpr std::int32_t CoinPackSale = 130012;  // $4.99, 800 coins, on "coins_500" too
inline constexpr std::int32_t Unbound = 130013;       // $1.99, bound for another platform only
inline constexpr std::int32_t Weekly = 130020;        // $2.99, 7 days, three free, "vip_weekly"
inline constexpr std::int32_t Monthly = 130021;       // $7.99, 30 days, "vip_monthly"
inline constexpr std::int32_t Annual = 130022;        // $49.99, 365 days, "vip_annual"
inline constexpr std::int32_t NoGroup = 130023;       // $0.99, a consumable with an empty group, "tip_jar"
inline constexpr std::int32_t Rewards = 130030;       // one subscriber reward period: 5 gems
inline constexpr std::int32_t NoIap = 130031;         // tagged Iap, no component

// The offers beside them, in OffersPack only:
inline constexpr std::int32_t PiggyBank = 150001;         // coins: full at 1,000, sold from 500, 100 a fill
inline constexpr std::int32_t PiggyProduct = 150002;      // $2.99, no goods of its own, "piggy_bank"
inline constexpr std::int32_t ProgressivePaid = 150003;   // $0.99, 50 gems, "ladder_step"
inline constexpr std::int32_t PaidChestCost = 50;         // of the premium currency; 20 gems inside
inline constexpr std::int32_t VideoChestCooldown = 3600;  // 5 gems inside
inline constexpr std::int32_t RouletteCooldown = 600;
// The offer feature unlocks with this flag.
inline constexpr const char* OffersUnlockedFlag = "offers_unlocked";
// Offers, in display-priority order:
inline constexpr std::int32_t WelcomeOffer = 150010;  // auto-starts once, runs a day
inline constexpr std::int32_t BundleFirst = 150011;   // group "bundle", auto, two days, then FollowUp
inline constexpr std::int32_t BundleSecond = 150012;  // group "bundle", auto, a day
inline constexpr std::int32_t FollowUp = 150013;      // group "bundle", a day
inline constexpr std::int32_t WinterOffer = 150014;   // 15 December to 15 January, year-less, UTC
inline constexpr std::int32_t MorningOffer = 150015;  // from 09:00 today (year, month and day 0)
inline constexpr std::int32_t FridayOffer =
    150016;  // "e_lto_june_sale": ends at Friday's midnight, recurs after an hour
inline constexpr std::int32_t HourlyOffer = 150017;   // a day, recurs an hour after expiry, not once bought
inline constexpr std::int32_t EndlessOffer = 150018;  // no end configured
inline constexpr std::int32_t SaleOffer = 150019;     // a day, sells CoinPack; once bought, FridayOffer starts
inline constexpr std::int32_t PairOffer = 150024;     // a day, sells CoinPack and GemPack
// The main shop (KnownETs::MainShopEtid): shelves "iap" (its only source
// fails), "powerups" (catalogues A and B and a failing one) and "special"
// (hidden until the flag "special_shown"; catalogue C).
inline constexpr std::int32_t CatalogA = 150020;
inline constexpr std::int32_t CatalogB = 150021;
inline constexpr std::int32_t CatalogLocked = 150022;
inline constexpr std::int32_t CatalogC = 150023;
inline constexpr std::int64_t LadderStart = 1'700'000'000;  // three-day windows, four days apart
inline constexpr std::int64_t LadderDuration = 259'200;
inline constexpr std::int64_t LadderCooldown = 345'600;

// The store's own catalogue for the same products, sold in the US only.
TestContentPack Pack();
// The steps of the progressive offer's one ladder.
enum class LadderSteps {
  FreeVideoPaid,  // free 10 coins, a video's 20 coins, the paid step
  PaidFirst,      // the paid step, then free 10 coins
};
// Pack, with the piggy bank, the progressive offer and the shop's chests, unlocked.
TestContentPack OffersPack(LadderSteps steps = LadderSteps::FreeVideoPaid);

}  // namespace Vevidu::Game::StoreTestContent
