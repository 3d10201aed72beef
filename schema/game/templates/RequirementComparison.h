#pragma once

#include <cstdint>
#include <optional>

#include "game/templates/content_requirements.pb.h"

namespace Vevidu::Game {

// A measured value against a requirement's amount by its check type (0 to 5);
// none for any other type. The one comparison the requirement managers and
// their doubles share.
inline std::optional<bool> CompareRequirementValue(std::int32_t value, game::RequirementCheckType checkType,
                                                   std::int32_t amount) {
  switch (checkType) {
    case game::EqualTo: return value == amount;
    case game::LessThan: return value < amount;
    case game::LessThanOrEqualTo: return value <= amount;
    case game::GreaterThan: return value > amount;
    case game::GreaterThanOrEqualTo: return value >= amount;
    case game::NotEqualTo: return value != amount;
    default: return std::nullopt;
  }
}

}  // namespace Vevidu::Game
