#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Vevidu::Common {

// The nearest int32, halves to the even neighbour (12.5 gives 12, 37.5 gives
// 38), whatever rounding mode was set before; clamped to the int32 range, and
// the lowest value for NaN. League points and leaderboard scores round this way.
inline std::int32_t RoundHalfEven(float value) {
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(value);
  std::fesetround(mode);
  if (!(rounded > -2147483648.0F)) return std::numeric_limits<std::int32_t>::min();
  if (!(rounded < 2147483648.0F)) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

}  // namespace Vevidu::Common
