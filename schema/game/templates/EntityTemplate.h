#pragma once

#include <cstdint>

#include "game/templates/content.pb.h"

namespace game {

// The id value that stands for no template; ids of 0 or less name none.
inline constexpr std::int32_t NULL_ETID = -1;

// The template's `Abstract` flag (named apart from the tag value game::Abstract):
// it only serves as a parent in the authoring data. It is the derived
// component's flag, which the content build sets for every template tagged Abstract.
inline bool IsAbstract(const EntityTemplate& et) { return et.components().derived().is_abstract(); }

}  // namespace game
