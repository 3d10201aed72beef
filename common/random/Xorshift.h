#pragma once

#include <cstdint>

#include "common/random/IRandom.h"

namespace Vevidu::Common {

// The 32-bit xorshift generator (shifts 13 left, 17 right, 5 left) behind the
// player's random streams. Its whole state is its last output, so a stream is
// saved as that value and resumed by seeding a new generator with it. The
// state is never 0: a zero seed is refused and the steps cannot reach 0.
class Xorshift : public IRandom {
 public:
  static constexpr std::uint32_t DEFAULT_SEED = 2463534242u;  // 0x92D68CA2

  Xorshift() = default;
  explicit Xorshift(std::uint32_t seed);

  // Seed 0 is an argument error "RNG seed may not be all zero" and leaves the state as it was.
  void Init(std::uint32_t seed) override;
  std::uint32_t Generate() override;

 private:
  std::uint32_t y = DEFAULT_SEED;
};

}  // namespace Vevidu::Common
