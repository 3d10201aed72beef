/*
 * Turns typed text into a 32- or 64-bit whole number, either directly or after awaiting the
 * full-screen keyboard, and both routes end in the same strict parse.
 */
#include "features/devtools/NumberEntry.h"

#include <charconv>

#include "ui/dialogs/FullScreenKeyboardDialog.h"

namespace Vevidu::Game {
namespace {

template <class Number>
std::optional<Number> Parse(const std::string& text) {
  Number value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12a" yields 12 with ptr short of
  // the end and is refused. A leading space or plus sign fails at once.
  if (text.empty() || result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

Engine::Task<std::string> Entry() {
  const KeyboardEntryResult entry =
      co_await FullScreenKeyboardDialog::Display("", Engine::ScreenKeyboard::Kind::NumberPad, 0);
  co_return entry.TextEntry;
}

}  // namespace

std::optional<std::int32_t> NumberEntry::WholeNumber(const std::string& text) { return Parse<std::int32_t>(text); }

std::optional<std::int64_t> NumberEntry::WholeNumber64(const std::string& text) { return Parse<std::int64_t>(text); }

Engine::Task<std::optional<std::int32_t>> NumberEntry::Ask() {
  const std::string text = co_await Entry();
  co_return WholeNumber(text);
}

Engine::Task<std::optional<std::int64_t>> NumberEntry::Ask64() {
  const std::string text = co_await Entry();
  co_return WholeNumber64(text);
}

}  // namespace Vevidu::Game
