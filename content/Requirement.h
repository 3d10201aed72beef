#pragma once

#include <string>

#include "game/content_requirements.pb.h"

namespace game {

// The type's member name ("ResourceRequirement"); a value without a member gives its number.
std::string RequirementTypeMemberName(RequirementType type);

}  // namespace game
