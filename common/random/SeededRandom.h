#pragma once

#include <array>
#include <cstdint>

namespace Vevidu::Common {

// Knuth's subtractive generator in its 56-entry table form. Layouts that are
// regenerated from a seed instead of stored (prize wheels, pick-a-prize
// tiles, temple gems, ladders, bot fields) draw from it, so its sequence for
// a seed is part of saved progress: it must never change. Its state is never
// saved; each use builds a fresh one from its seed.
class SeededRandom {
 public:
  explicit SeededRandom(std::int32_t seed);

  // A value in [0, 2147483647).
  std::int32_t NextRaw();
  // A value in [0, 1).
  double NextDouble();
  // A value in [0, n); 0 for n = 0. A negative n is an argument error.
  std::int32_t Next(std::int32_t n);
  // A value in [a, b); a for a = b. a > b is an argument error.
  std::int32_t Next(std::int32_t a, std::int32_t b);

 private:
  static constexpr std::int32_t MBIG = 2147483647;
  static constexpr std::int32_t MSEED = 161803398;

  std::array<std::int32_t, 56> table_{};
  int i1_ = 0;
  int i2_ = 21;
};

}  // namespace Vevidu::Common
