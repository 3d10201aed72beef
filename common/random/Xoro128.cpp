/*
 * Steps a two-word state by rotations, shifts and xors, after seeding it directly or through the
 * shared SplitMix64.
 */
#include "common/random/Xoro128.h"

#include <bit>

#include "common/Exceptions.h"

namespace Vevidu::Common {

SplitMix64 Xoro128::_seedgen;

void Xoro128::Init(std::uint64_t seed0, std::uint64_t seed1) {
  // Checked first, because a state of all zeros would only ever yield zeros.
  if (seed0 == 0 && seed1 == 0) throw ArgumentException("Seed values cannot be both zero");
  state0 = seed0;
  state1 = seed1;
}

void Xoro128::Init(std::uint32_t seed) {
  _seedgen.Init(seed);
  state0 = _seedgen.Generate64();
  state1 = _seedgen.Generate64();
}

std::uint64_t Xoro128::Generate64() {
  const std::uint64_t result = state0 + state1;
  const std::uint64_t s = state1 ^ state0;
  state0 = std::rotl(state0, 55) ^ s ^ (s << 14);
  state1 = std::rotl(s, 36);
  return result;
}

void Xoro128::Jump() {
  std::uint64_t s0 = 0;
  std::uint64_t s1 = 0;
  for (const std::uint64_t word : JUMP) {
    for (int bit = 0; bit < 64; ++bit) {
      if (word & (std::uint64_t{1} << bit)) {
        s0 ^= state0;
        s1 ^= state1;
      }
      // Runs for clear bits too: bit n of `JUMP` selects the state n steps on, and the selected
      // states are xored together.
      Generate64();
    }
  }
  state0 = s0;
  state1 = s1;
}

}  // namespace Vevidu::Common
