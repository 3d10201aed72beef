/*
 * Names a requirement type, testing validity first because protobuf's own lookup gives empty text
 * for unknown numbers.
 */
#include "content/Requirement.h"

namespace game {

std::string RequirementTypeMemberName(RequirementType type) {
  if (!RequirementType_IsValid(type)) return std::to_string(static_cast<int>(type));
  return RequirementType_Name(type);
}

}  // namespace game
