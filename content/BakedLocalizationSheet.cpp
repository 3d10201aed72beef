/*
 * Turns sheet text into a map of normalized keys to phrases. Parse cuts off one line at a time,
 * trims it, splits it at the first equals sign and passes the key through FormatKey; bad lines are
 * reported and skipped, so one mistake doesn't lose the rest.
 */
#include "content/BakedLocalizationSheet.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdint>

namespace Vevidu::Game {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string BakedLocalizationSheet::FormatKey(std::string_view key) {
  std::string normalized;
  icu::UnicodeString::fromUTF8(icu::StringPiece(key.data(), static_cast<std::int32_t>(key.size())))
      .findAndReplace(" ", "_")
      .toLower(icu::Locale::getRoot())
      .toUTF8String(normalized);
  return normalized;
}

BakedLocalizationSheet::Phrases BakedLocalizationSheet::Parse(std::string_view text, const std::string& sheetName,
                                                              std::vector<std::string>& errors) {
  Phrases phrases;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view rawLine = text.substr(0, end);
    // Without a further line feed this was the last line, and the empty rest ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::string_view line = Trim(rawLine);
    if (line.empty()) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      errors.push_back("Couldn't find = delim in localization sheet " + sheetName + " line was " +
                       std::string(rawLine));
      continue;
    }
    std::string key = FormatKey(Trim(line.substr(0, equals)));
    // Checked after normalizing, so "A" and "a" collide.
    if (phrases.contains(key)) {
      errors.push_back("Duplicate localization key detected " + key);
      continue;
    }
    // The line's trailing blanks are already gone, but blanks right after the equals sign stay in
    // the text.
    phrases.emplace(std::move(key), std::string(line.substr(equals + 1)));
  }
  return phrases;
}

}  // namespace Vevidu::Game
