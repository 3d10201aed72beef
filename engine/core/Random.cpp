/*
 * Turns the draws of one process-wide generator into integers and fractions. The starting seed is
 * kept beside the generator because SeedFor hashes it without drawing; InitState sets both, so
 * they stay in step. Neither is locked.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Xorshift128.h"

namespace Engine {
namespace {

std::uint32_t& StartingSeed() {
  static std::uint32_t seed = [] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32);
  }();
  return seed;
}

Xorshift128& Shared() {
  static Xorshift128 generator(StartingSeed());
  return generator;
}

}  // namespace

std::int32_t Random::Range(std::int32_t min, std::int32_t maxExclusive) {
  if (maxExclusive <= min) return min;
  // Subtracted in 64 bits: INT_MIN to INT_MAX spans 4294967295, which fits the unsigned result but
  // would overflow a signed 32-bit difference.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
  const std::uint32_t offset = UniformBelow(span, [] { return Shared().Next(); });
  return static_cast<std::int32_t>(static_cast<std::int64_t>(min) + offset);
}

float Random::Range(float min, float maxInclusive) {
  // Rounding of the sum may step a hair past a bound; the bounds themselves stay reachable.
  const float value = min + Value() * (maxInclusive - min);
  return std::clamp(value, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

float Random::Value() { return Shared().NextFraction(); }

void Random::InitState(std::uint32_t seed) {
  StartingSeed() = seed;
  Shared().Seed(seed);
}

std::uint32_t Random::NextSeed() { return Shared().Next(); }

std::uint32_t Random::SeedFor(std::string_view purpose) {
  // FNV-1a over the purpose, from the starting seed.
  std::uint32_t hash = 2166136261u ^ StartingSeed();
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would make
  // the hash differ between platforms.
  for (const char c : purpose) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

}  // namespace Engine
