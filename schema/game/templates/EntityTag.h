#pragma once

#include <string>

#include "game/templates/content.pb.h"

namespace game {

// The member name under which the content index files a tag's templates. It
// is the schema name except for four values (ResourceWithIv, Iap, Uxscript,
// Lto); a value without a member is written as its number.
std::string EntityTagMemberName(EntityTag tag);

}  // namespace game
