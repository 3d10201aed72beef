#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Xorshift128.h"

namespace Engine {
namespace {

Xorshift128& Shared() {
  static Xorshift128 generator = [] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return Xorshift128(static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32));
  }();
  return generator;
}

}  // namespace

std::int32_t Random::Range(std::int32_t min, std::int32_t maxExclusive) {
  if (maxExclusive <= min) return min;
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

void Random::InitState(std::uint32_t seed) { Shared().Seed(seed); }

std::uint32_t Random::NextSeed() { return Shared().Next(); }

}  // namespace Engine
