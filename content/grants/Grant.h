#pragma once

#include <string>

#include "common/Json.h"
#include "game/templates/content_grants.pb.h"

namespace game {

// Both grants have the same type and the same subject id; amounts and
// everything else are ignored.
bool IsSameAs(const Grant& grant, const Grant& other);

// The subject is one of the five tile-set currencies (KnownETs
// ResourceTileSetFruits to ResourceTileSetSweets); the default tile-set
// currency is not one, and the grant type is not looked at.
bool IsTileSetCurrency(const Grant& grant);

// The type's member name ("ResourceGrant"); a value without a member gives its number.
std::string GrantTypeMemberName(GrantType type);

// The dictionary form of server reward payloads: "grantType", "grantAmount",
// the embedded "loot" table when set, and for resource grants
// "grantSubjectId" (holding the text subject, not the id) and
// "expiringSeconds". Requirements, range, icon and meta data are not written.
Vevidu::Common::JsonValue ToJsonDictionary(const Grant& grant);

// Fills a fresh grant from that form, turning the subject's template name into
// its id through the current player's templates; false, with the reason
// logged, when it cannot (the grant may then be partly filled). A type other
// than the resource and loot grants is logged and left at its defaults.
bool Parse(Grant& grant, const Vevidu::Common::JsonValue& grantRaw);

}  // namespace game
