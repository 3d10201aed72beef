#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Engine {

// Colours written as text: "#" and 3, 4, 6 or 8 hex digits (RGB, RGBA,
// RRGGBB, RRGGBBAA), or one of the basic names ("red", "white", ...).
class HtmlColor {
 public:
  static std::optional<Color> Parse(std::string_view text);
  // "RRGGBB", upper case, as colour tags write it.
  static std::string ToHex6(Color color);
};

}  // namespace Engine
