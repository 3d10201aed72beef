#pragma once

#include <cstdint>
#include <optional>

#include "common/DateTime.h"
#include "game/content_requirements.pb.h"

namespace Vevidu::Game {

class IGetRequirementsValue;

// The requirement manager of the player model, as far as content records use
// it. Evaluation itself belongs to the player model.
class IRequirementManager {
 public:
  virtual ~IRequirementManager() = default;
  // Answers only AndRequirement, OrRequirement and NotRequirement, checking
  // their sub-requirements against the same provider; no value for any other type.
  virtual std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement& requirement,
                                                                         const Common::DateTime& time,
                                                                         IGetRequirementsValue& provider) = 0;
};

}  // namespace Vevidu::Game
