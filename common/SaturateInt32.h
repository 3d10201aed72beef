#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vevidu::Common {

// A sum or difference taken in 64 bits, clamped to the int32 range: counts and
// amounts stop at their limits instead of wrapping into the other sign.
constexpr std::int32_t SaturateInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace Vevidu::Common
