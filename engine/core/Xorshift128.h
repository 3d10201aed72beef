#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// Marsaglia's xorshift128: the engine's seeded generator, shared by Random
// and owned one per user where a fixed seed must repeat its draws (sound
// variations, particle bursts). The state is never all zero.
class Xorshift128 {
 public:
  explicit Xorshift128(std::uint32_t seed = 0) { Seed(seed); }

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

  // A fraction in [0, 1], both bounds reachable (the 23 low bits of a draw).
  float NextFraction() {
    constexpr std::uint32_t kFractionMask = 0x7FFFFFu;
    return static_cast<float>(Next() & kFractionMask) / static_cast<float>(kFractionMask);
  }

 private:
  std::array<std::uint32_t, 4> state_{};
};

}  // namespace Engine
