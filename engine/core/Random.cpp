#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace Engine {
namespace {

// Marsaglia's xorshift128; the state is never all zero.
class Xorshift128 {
 public:
  Xorshift128() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    Seed(static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32));
  }

  // Each word from the one before by the multiplier of the classic linear
  // seeding; the first is the seed itself, so the words cannot all be zero.
  void Seed(std::uint32_t seed) {
    constexpr std::uint32_t kMultiplier = 1812433253u;
    state_[0] = seed;
    for (std::uint32_t i = 1; i < state_.size(); ++i) {
      state_[i] = kMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
    }
  }

  std::uint32_t Next() {
    std::uint32_t t = state_[0] ^ (state_[0] << 11);
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
    return state_[3];
  }

 private:
  std::array<std::uint32_t, 4> state_{};
};

Xorshift128& Shared() {
  static Xorshift128 generator;
  return generator;
}

// 2^23 - 1: the 23 low bits over this reach both 0 and 1 exactly.
constexpr std::uint32_t kFractionMask = 0x7FFFFFu;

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

float Random::Value() {
  return static_cast<float>(Shared().Next() & kFractionMask) / static_cast<float>(kFractionMask);
}

void Random::InitState(std::uint32_t seed) { Shared().Seed(seed); }

}  // namespace Engine
