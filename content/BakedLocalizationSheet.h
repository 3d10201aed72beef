#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Game {

// The plain-text form of one localization sheet that ships with the app and
// that the build compiles into per-locale sets: one "key=text" per line.
// Lines are split at line feeds and trimmed; empty ones are skipped. The key
// is the trimmed text before the first "=", normalized; the text is what
// follows that "=", unchanged (later "=" belong to it). No escapes: a line
// break inside a text is the "<br>" wildcard.
class BakedLocalizationSheet {
 public:
  using Phrases = std::map<std::string, std::string, std::less<>>;

  // The phrases of `text`; each line without "=" and each repeated key (the
  // first text stays) adds one message to `errors`, in the words the
  // manager logs them with.
  static Phrases Parse(std::string_view text, const std::string& sheetName, std::vector<std::string>& errors);

  // Blanks become "_", then letters lower case, culture-independent. Only
  // spaces are replaced.
  static std::string FormatKey(std::string_view key);
};

}  // namespace Vevidu::Game
