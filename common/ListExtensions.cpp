/*
 * Holds the one generator behind the unseeded shuffles, created on first use.
 */
#include "common/ListExtensions.h"

#include <chrono>

namespace Vevidu::Common {

namespace {

Xoro128& Shared() {
  static Xoro128 shared = [] {
    Xoro128 rand;
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // Folds the clock's upper half into the lower, so both affect the 32-bit seed.
    rand.Init(static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32));
    return rand;
  }();
  return shared;
}

}  // namespace

IRandom& ListExtensions::SharedRandom() { return Shared(); }

// Replaces the whole clock-made state, even on first use.
void ListExtensions::SeedShared(std::int32_t seed) { Shared().Init(static_cast<std::uint32_t>(seed)); }

}  // namespace Vevidu::Common
