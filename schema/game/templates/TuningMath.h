#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// A content float times an integer, formed in single precision and rounded to
// the nearest integer with halves to the even neighbour (7.5 gives 8, 4.5
// gives 4). Products beyond the int32 range saturate instead of wrapping.
inline std::int32_t RoundProductHalfToEven(float factor, std::int32_t amount) {
  const float product = factor * static_cast<float>(amount);
  // nearbyint rounds in the default mode: to nearest, ties to even.
  const double rounded = std::nearbyint(static_cast<double>(product));
  if (std::isnan(rounded)) return 0;
  if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace game
