/*
 * Looks up a bare key through Loc::alize, with a fixed text for null.
 */
#include "schema/game/templates/LocalizationKey.h"

#include "common/text/Loc.h"

namespace game {

std::string Localize(const LocalizationKey* key) {
  if (key == nullptr) return "LocalizationKey NULL";
  return Vevidu::Common::Loc::alize(key->sheet(), key->key());
}

}  // namespace game
