#pragma once

#include <string>

#include "game/templates/content_localization.pb.h"

namespace game {

// The blob's phrase in the player's locale, with each substitution rendered
// first (nested blobs depth-first, each complete with its own substitutions
// and wildcards) and then put in place of its "{name}". The schema's map keeps
// no insertion order, so substitutions apply in the ordinal order of their
// names. A blob without a key, or a substitution with neither a non-empty
// literal nor a blob, at any depth, throws Common::ArgumentException.
std::string Localize(const LocalizationBlob& blob);

// A non-empty literal unchanged, else the nested blob rendered; throws as above.
std::string Localize(const LocalizationRealizedString& value);

}  // namespace game
