#pragma once

#include <cstdint>

#include "common/random/IRandom.h"
#include "common/random/IRandom64.h"

namespace Vevidu::Common {

// SplitMix64 as published (golden-ratio increment, two multiply-xorshift
// mixes, a final xorshift by 31). It serves to seed Xoro128. Generate and
// Generate64 advance the same state; Generate keeps the low 32 bits.
class SplitMix64 : public IRandom, public IRandom64 {
 public:
  SplitMix64() = default;
  explicit SplitMix64(std::uint32_t seed) : x(seed) {}

  void Init(std::uint32_t seed) override { x = seed; }
  std::uint32_t Generate() override { return static_cast<std::uint32_t>(Generate64()); }
  std::uint64_t Generate64() override;

 private:
  std::uint64_t x = 0;
};

}  // namespace Vevidu::Common
