#pragma once

#include <array>
#include <cstdint>

#include "common/random/IRandom.h"
#include "common/random/IRandom64.h"
#include "common/random/SplitMix64.h"

namespace Vevidu::Common {

// xoroshiro128+ with the parameters 55, 14, 36. Seeding from 32 bits goes
// through one SplitMix64 shared by every instance, so it belongs on the main
// thread. The state is never all zero.
class Xoro128 : public IRandom, public IRandom64 {
 public:
  // The published jump polynomial for these parameters.
  static constexpr std::array<std::uint64_t, 2> JUMP = {0xBEAC0467EBA5FACBull, 0xD86B048B86AA9922ull};

  Xoro128() = default;

  // Both zero is an argument error "Seed values cannot be both zero".
  void Init(std::uint64_t seed0, std::uint64_t seed1);
  // The next two 64-bit values of the shared SplitMix64 seeded with `seed`.
  void Init(std::uint32_t seed) override;
  std::uint32_t Generate() override { return static_cast<std::uint32_t>(Generate64()); }
  std::uint64_t Generate64() override;
  // Moves on as 2^64 calls of Generate64 would, to start a stream that does not overlap.
  void Jump();

  // The state, to save and later restore through Init(seed0, seed1).
  std::uint64_t State0() const { return state0; }
  std::uint64_t State1() const { return state1; }

 private:
  static SplitMix64 _seedgen;

  std::uint64_t state0 = JUMP[0];
  std::uint64_t state1 = JUMP[1];
};

}  // namespace Vevidu::Common
