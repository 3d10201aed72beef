/*
 * Turns raw 32-bit draws into evenly spread integers below a bound.
 */
#include "common/IRandom.h"

#include "common/Exceptions.h"

namespace Vevidu::Common {

std::int32_t IRandom::Next(std::int32_t maxValue) {
  if (maxValue < 1) throw ArgumentOutOfRangeException("'maxValue' must be greater than zero.", "maxValue");
  const auto range = static_cast<std::uint32_t>(maxValue);
  // The high half of the product is the result: with range 3, a draw of 0x80000000 gives 1. Also
  // with range 3, only a low half of 0 is redrawn.
  std::uint64_t scaled = static_cast<std::uint64_t>(Generate()) * range;
  auto low = static_cast<std::uint32_t>(scaled);
  if (low < range) {
    // 2^32 mod range: the low parts below it belong to an over-represented result.
    const std::uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      scaled = static_cast<std::uint64_t>(Generate()) * range;
      low = static_cast<std::uint32_t>(scaled);
    }
  }
  return static_cast<std::int32_t>(scaled >> 32);
}

}  // namespace Vevidu::Common
