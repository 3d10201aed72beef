#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "common/random/IRandom.h"
#include "common/random/Xoro128.h"

namespace Vevidu::Common {

// In-place shuffles of random-access lists (anything with size() and
// operator[]): Fisher-Yates from the back, one draw per position from the last
// down to the second, so n elements cost n - 1 draws and lists of 0 or 1
// element none. With a caller's generator or a seed the order is repeatable;
// seeds are stored and replayed, so the generator behind a seed (Xoro128
// seeded through SplitMix64) must never change.
class ListExtensions {
 public:
  // On a generator shared by every call, seeded from the clock on first use. Main thread only.
  template <class List>
  static void Shuffle(List& list) {
    Shuffle(list, SharedRandom());
  }

  // Any generator with `Next(n)` in [0, n): an IRandom, or a SeededRandom for
  // layouts rebuilt from a stored seed.
  template <class List, class Random>
  static void Shuffle(List& list, Random& rand) {
    using std::swap;
    for (auto n = static_cast<std::int32_t>(list.size()); n > 1; --n) {
      const std::int32_t k = rand.Next(n);
      if (k != n - 1) swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
    }
  }

  // Restarts the shared generator from a seed (any 32-bit value), so that a
  // test can repeat the shuffles made on it.
  static void SeedShared(std::int32_t seed);

  // Any 32-bit seed, 0 and negative ones included.
  template <class List>
  static void ShuffleSeeded(List& list, std::int32_t seed) {
    Xoro128 rand;
    rand.Init(static_cast<std::uint32_t>(seed));
    Shuffle(list, rand);
  }

 private:
  static IRandom& SharedRandom();
};

}  // namespace Vevidu::Common
