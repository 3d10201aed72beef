#pragma once

#include <string>

namespace Vevidu::Game {

// Translates the game's text-catalogue locale codes ("en-US" form) to the
// codes of the engine's locale registry.
class LocaleUtils {
 public:
  // "en-US" becomes "en"; every other code is returned unchanged.
  static std::string MapOneSkyLocaleToEngineLocale(const std::string& localeCode);
};

}  // namespace Vevidu::Game
