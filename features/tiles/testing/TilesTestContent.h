#pragma once

#include <cstdint>
#include <string>

#include "content/testing/TestContentPack.h"

namespace Vevidu::Game::Testing {

// Small tile content for the manager's and the commands' tests.
//
// Set A (currency SetA, always unlocked, price 100): Plain (unlock 100; upgrades
// 10+20, 20+40 with a set-currency requirement that never passes, 30+60),
// Override (unlock 150 in the Override currency) and Exclusive (unlock 200, 4
// parts). Set B (currency SetB, price 80) unlocks at "collection_set_unlocked"
// 1, also under the new-player experiment:
// Berry (80, 5 parts) and Cherry (120, 5 parts). A premium set holds
// Premium (exclusive) and Common (not exclusive).
//
// Under the new-player experiment the alternative lists differ: set B is
// no longer visible while locked, and the premium set, otherwise open but
// never visible by itself, waits for the counter `PremiumOpenedCounter` and
// is visible.
//
// The ladder: thresholds 1, 5, 10, then every 10 up to 50 and every 25
// after; 5 and 40 are set-unlock levels, but only set B has a number, so 40
// pays a cycle reward. The cycle pays 10 coins (chest "small"), then 20.
// Collection increases 6, 2, 3, 4. The first-tile style (DefaultYellowTile)
// costs 30 Override. Bots: everyone shows a tile, levels 50/30/20 %.
struct TilesTestContent {
  static constexpr std::int32_t SetA = 9101;
  static constexpr std::int32_t SetB = 9102;
  static constexpr std::int32_t Override = 9103;
  static constexpr std::int32_t PremiumCurrency = 9104;
  static constexpr std::int32_t SetAEt = 9201;
  static constexpr std::int32_t SetBEt = 9202;
  static constexpr std::int32_t PremiumSetEt = 9203;
  static constexpr std::int32_t Plain = 9301;
  static constexpr std::int32_t OverrideStyle = 9302;
  static constexpr std::int32_t Exclusive = 9303;
  static constexpr std::int32_t Berry = 9304;
  static constexpr std::int32_t Cherry = 9305;
  static constexpr std::int32_t Premium = 9306;
  static constexpr std::int32_t Common = 9307;
  static constexpr std::int32_t TotalsVersion = 1;
  static constexpr const char* PremiumOpenedCounter = "premium_set_opened";

  static TestContentPack Pack();
  // The icon of each currency and set, a template the screen tests register.
  static std::string IconPath(std::int32_t etid);
};

}  // namespace Vevidu::Game::Testing
