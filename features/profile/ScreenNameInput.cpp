/*
 * Holds the name checks that need no service call and maps results to text keys. `LengthError`
 * measures the text as given, so a caller trims first if outer blanks should not count.
 */
#include "features/profile/ScreenNameInput.h"

#include "common/text/Utf16.h"

namespace Vevidu::Game {

std::string ScreenNameInput::Trim(std::string_view text) {
  constexpr std::string_view spaces = " \t\n\r\f\v";
  const std::size_t first = text.find_first_not_of(spaces);
  // Text of blanks alone ends here; otherwise `substr` would throw on `npos`.
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(spaces);
  return std::string(text.substr(first, last - first + 1));
}

// One emoji outside the basic plane counts as two units.
std::size_t ScreenNameInput::Units(std::string_view text) { return Common::Utf16::FromUtf8(text).size(); }

std::string ScreenNameInput::LengthError(std::string_view name) {
  const std::size_t units = Units(name);
  if (units < MinUnits) return "screen_name_too_short";
  if (units > MaxUnits) return "screen_name_too_long";
  return "";
}

std::string ScreenNameInput::ErrorKey(std::int32_t errorCode) {
  switch (errorCode) {
    // Shares its key with `LengthError`, so both sources show one message.
    case 9001: return "screen_name_too_short";
    case 9002: return "screen_name_profane";
    case 9003: return "screen_name_taken";
    case 9004: return "screen_name_too_frequent";
    case 9005: return "screen_name_too_long";
    default: return "screen_name_unknown_error";
  }
}

}  // namespace Vevidu::Game
