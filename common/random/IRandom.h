#pragma once

#include <cstdint>

namespace Vevidu::Common {

// A seedable generator of unsigned 32-bit values. Not safe for concurrent use.
class IRandom {
 public:
  virtual ~IRandom() = default;

  virtual void Init(std::uint32_t seed) = 0;
  virtual std::uint32_t Generate() = 0;

  // A uniform value in 0..maxValue-1 from one or (rarely) more draws, without
  // modulo bias: the draw scaled by maxValue, redrawn in the few cases that
  // would favour some results. A maxValue below 1 is an argument error.
  std::int32_t Next(std::int32_t maxValue);
};

}  // namespace Vevidu::Common
