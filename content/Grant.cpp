/*
 * Compares grants by what they give and recognises the tile-set currencies by an id range.
 */
#include "content/Grant.h"

#include "content/KnownETs.h"

namespace game {

using Vevidu::Game::KnownETs;

bool IsSameAs(const Grant& grant, const Grant& other) {
  return grant.grant_type() == other.grant_type() && grant.grant_subject_id() == other.grant_subject_id();
}

bool IsTileSetCurrency(const Grant& grant) {
  // Both ends of the range below are inclusive, so a difference of 4 means five ids; the build
  // stops if the constants move apart.
  static_assert(KnownETs::ResourceTileSetSweets - KnownETs::ResourceTileSetFruits == 4,
                "the tile-set currencies are consecutive ids");
  return grant.grant_subject_id() >= KnownETs::ResourceTileSetFruits &&
         grant.grant_subject_id() <= KnownETs::ResourceTileSetSweets;
}

}  // namespace game
