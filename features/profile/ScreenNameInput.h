#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Vevidu::Game {

// The screen-name rules the profile dialogs check before asking the service,
// and the message of each refusal.
struct ScreenNameInput {
  static constexpr std::size_t MinUnits = 3;
  static constexpr std::size_t MaxUnits = 30;

  static std::string Trim(std::string_view text);
  // Lengths count UTF-16 units, as the service does.
  static std::size_t Units(std::string_view text);
  // "screen_name_too_short" or "screen_name_too_long"; empty when the length passes.
  static std::string LengthError(std::string_view name);
  // The General-sheet key of a refusal by the service.
  static std::string ErrorKey(std::int32_t errorCode);
};

}  // namespace Vevidu::Game
