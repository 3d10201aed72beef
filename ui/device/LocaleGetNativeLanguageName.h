#pragma once

#include <string>
#include <string_view>

namespace Vevidu::Game {

// The language menu's names: each locale code written in its own language,
// with the region (and script) in that language in parentheses.
class LocaleGetNativeLanguageName {
 public:
  // The short names of English, Brazilian Portuguese and Spanish, the table's
  // name of any other code, the code itself for one the table lacks and
  // "Europanto" for the empty code.
  static std::string GetLocaleNameInNativeLanguage(std::string_view localeCode);

 private:
  static std::string GetOneSkyLocaleNameInNativeLanguage(std::string_view localeCode);
};

}  // namespace Vevidu::Game
