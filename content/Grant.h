#pragma once

#include "game/content_grants.pb.h"

namespace game {

// Both grants have the same type and the same subject id; amounts and
// everything else are ignored.
bool IsSameAs(const Grant& grant, const Grant& other);

// The subject is one of the five tile-set currencies (KnownETs
// ResourceTileSetFruits to ResourceTileSetSweets); the default tile-set
// currency is not one, and the grant type is not looked at.
bool IsTileSetCurrency(const Grant& grant);

}  // namespace game
