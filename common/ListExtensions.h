#pragma once

#include <cstdint>
#include <utility>

#include "common/IRandom.h"

namespace Vevidu::Common {

// In-place shuffles of lists (any container with size() and operator[], the
// protobuf repeated fields too). The shared generator is made with a
// time-based seed the first time it is used and is never saved, so its
// shuffles cannot be replayed; main thread only.
class ListExtensions {
 public:
  template <class List>
  static void Shuffle(List& list) {
    Shuffle(list, SharedRandom());
  }

  // Fisher-Yates from the back: one draw per position from the last down to
  // the second, so n elements cost n - 1 draws and 0 or 1 cost none.
  template <class List>
  static void Shuffle(List& list, IRandom& rand) {
    auto n = static_cast<std::int32_t>(list.size());
    while (n > 1) {
      const std::int32_t k = rand.Next(n);
      --n;
      using std::swap;
      if (k != n) swap(list[k], list[n]);
    }
  }

 private:
  static IRandom& SharedRandom();
};

}  // namespace Vevidu::Common
