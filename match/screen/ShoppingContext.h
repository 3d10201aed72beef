#pragma once

#include <cstdint>

namespace Vevidu::Game {

// Why the shop was opened, and so which of its pages it shows first. A match
// opens it as the shop feature does, so both name the one enum.
enum class ShoppingContext : std::int32_t {
  Default = 0,
  PremiumCurrency = 1,
  Coins = 2,
  Ads = 3,
  OOR = 4,
  MOTD = 5,
};

}  // namespace Vevidu::Game
