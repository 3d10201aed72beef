#pragma once

#include <cstdint>

namespace Vevidu::Game {

// The sum of two 32-bit values, wrapping at the int32 limits as the saved
// counts do, without the undefined overflow of signed addition.
inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace Vevidu::Game
