/*
 * Judges the name a player asks for: Trimmed strips the surrounding white space, and Check then
 * tests length, forbidden bytes and blocked words, in that order, returning the first failure.
 */
#include "tools/localservices/ScreenNameRules.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Vevidu::Tools::LocalServices {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// UTF-8: every byte but the continuation bytes starts a character.
std::size_t Characters(std::string_view text) {
  // "Zoë" is four bytes in UTF-8 but counts as three characters, so it meets the minimum.
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

ScreenNameRules::ScreenNameRules(std::vector<std::string> blockedWords) {
  for (auto& word : blockedWords) {
    // An empty word would be found in every name and refuse them all.
    if (!word.empty()) blockedWords_.push_back(Lower(word));
  }
}

std::string ScreenNameRules::Trimmed(std::string_view name) {
  const auto first = name.find_first_not_of(" \t\r\n");
  // A name of white space alone becomes an empty string, which Check reports as TooShort.
  if (first == std::string_view::npos) return {};
  const auto last = name.find_last_not_of(" \t\r\n");
  return std::string(name.substr(first, last - first + 1));
}

std::int32_t ScreenNameRules::Check(std::string_view name) const {
  const std::size_t length = Characters(name);
  if (length < MinLength) return TooShort;
  if (length > MaxLength) return TooLong;
  if (std::ranges::any_of(name, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '#';
      })) {
    return Profane;
  }
  const std::string lower = Lower(name);
  // Both sides are lower case and a word matches anywhere, so a blocked "bad" refuses "SinBad"
  // too.
  if (std::ranges::any_of(blockedWords_,
                          [&](const std::string& word) { return lower.find(word) != std::string::npos; })) {
    return Profane;
  }
  return Accepted;
}

}  // namespace Vevidu::Tools::LocalServices
