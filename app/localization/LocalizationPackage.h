#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/templates/content_localization.pb.h"

namespace Vevidu::Game {

// Phrase sets by locale, as built from the baked sheets (the "en-US" set and
// those of the other offered locales) or given whole by a caller. The
// canonical strings are the "en-US" texts.
struct LocalizationPackage {
  std::map<std::string, game::LocalizationSet> Locales;
  std::map<game::LocalizationSheet, std::map<std::string, std::string>> CanonicalStrings;
  std::map<std::string, std::string> CanonicalStorePresence;
  // Consulted for the supported locales when the settings list none.
  std::optional<std::vector<std::string>> SupportedLocales;
};

}  // namespace Vevidu::Game
