/*
 * Steps a 32-bit state that `Init` keeps from being zero, since zero would only yield zeros.
 */
#include "common/random/Xorshift.h"

#include "common/Exceptions.h"

namespace Vevidu::Common {

Xorshift::Xorshift(std::uint32_t seed) { Init(seed); }

void Xorshift::Init(std::uint32_t seed) {
  if (seed == 0) throw ArgumentException("RNG seed may not be all zero", "seed");
  y = seed;
}

// Each line uses the one before: seed 1 becomes 8193, stays 8193, then gives 270369.
std::uint32_t Xorshift::Generate() {
  y ^= y << 13;
  y ^= y >> 17;
  y ^= y << 5;
  return y;
}

}  // namespace Vevidu::Common
