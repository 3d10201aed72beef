#pragma once

#include <string>

#include "game/templates/content_localization.pb.h"

namespace game {

// The sheet's lookup name: the key of LocalizationSet.sheets, the name of its
// baked fallback file and the head of the "sheet:key" failure text. It is the
// schema name except for two sheets: "IaplocalizationSheet" and "Ftue". A
// value without a member gives its number.
std::string LookupName(LocalizationSheet sheet);

}  // namespace game
