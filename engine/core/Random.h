#pragma once

#include <cstdint>
#include <string_view>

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
  // A seed for a generator of one's own (an animation's jitter, a load's
  // length), drawn from the shared one, so a run seeded by `InitState`
  // repeats those draws too.
  static std::uint32_t NextSeed();
  // A seed of one's own that follows from the shared generator's starting seed
  // and `purpose` alone, whatever was drawn before: for draws whose moment
  // hangs on timing (a reply's arrival), which a seeded run still repeats.
  static std::uint32_t SeedFor(std::string_view purpose);

  // A whole number in [0, span) from the 32-bit draws of `next`, for any
  // generator: a draw scaled by `span`, drawn again in the few cases that would
  // favour some results (no modulo bias). `span` must be at least 1.
  template <class Next>
  static std::uint32_t UniformBelow(std::uint32_t span, Next&& next) {
    std::uint64_t scaled = static_cast<std::uint64_t>(next()) * span;
    auto low = static_cast<std::uint32_t>(scaled);
    if (low < span) {
      // 2^32 mod span: the low parts below it belong to an over-represented result.
      const std::uint32_t threshold = (0u - span) % span;
      while (low < threshold) {
        scaled = static_cast<std::uint64_t>(next()) * span;
        low = static_cast<std::uint32_t>(scaled);
      }
    }
    return static_cast<std::uint32_t>(scaled >> 32);
  }
};

}  // namespace Engine
