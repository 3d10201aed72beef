/*
 * Adds a fixed odd step to the state, then mixes a copy, wrapping at 64 bits.
 */
#include "common/random/SplitMix64.h"

namespace Vevidu::Common {

std::uint64_t SplitMix64::Generate64() {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace Vevidu::Common
