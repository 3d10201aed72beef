#pragma once

#include <cstdint>

namespace Engine {

// The engine's one random range: a xorshift128 generator shared by the whole
// process, seeded from the clock on first use. Everything here is written out
// (no standard distributions), so a fixed seed gives the same draws on every
// platform and compiler, which recorded matches rely on. Main thread only.
class Random {
 public:
  // An integer in [min, maxExclusive); an empty range (maxExclusive <= min) gives min.
  static std::int32_t Range(std::int32_t min, std::int32_t maxExclusive);
  // A fraction in [min, maxInclusive], both bounds reachable.
  static float Range(float min, float maxInclusive);
  // A fraction in [0, 1], both bounds reachable.
  static float Value();

  // Restarts the shared generator from a seed, so that a test can repeat its draws.
  static void InitState(std::uint32_t seed);
};

}  // namespace Engine
