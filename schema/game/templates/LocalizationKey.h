#pragma once

#include <string>

#include "game/templates/content_localization.pb.h"

namespace game {

// The phrase the key names, with no substitutions, in the player's locale;
// "LocalizationKey NULL" for an absent key.
std::string Localize(const LocalizationKey* key);

}  // namespace game
