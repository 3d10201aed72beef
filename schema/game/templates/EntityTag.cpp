/*
 * Maps a tag to its name: four fixed spellings first, then the number for undeclared values,
 * otherwise the schema name.
 */
#include "schema/game/templates/EntityTag.h"

namespace game {

std::string EntityTagMemberName(EntityTag tag) {
  switch (tag) {
    case ResourceWithIV: return "ResourceWithIv";
    case IAP: return "Iap";
    case UXScript: return "Uxscript";
    case LTO: return "Lto";
    default: break;
  }
  if (!EntityTag_IsValid(tag)) return std::to_string(static_cast<int>(tag));
  return EntityTag_Name(tag);
}

}  // namespace game
