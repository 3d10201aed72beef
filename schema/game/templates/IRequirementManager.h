#pragma once

#include <cstdint>
#include <optional>

#include "common/time/DateTime.h"
#include "game/templates/content_requirements.pb.h"
#include "schema/game/templates/RequirementResult.h"

namespace Vevidu::Game {

class IGetRequirementsValue;

// The requirement manager of the player model, as far as the records and the
// content use it; the records' own members reach it through a RequirementCheck
// bound to a player and a time. Evaluation itself belongs to the player model.
class IRequirementManager {
 public:
  using RequirementList = google::protobuf::RepeatedPtrField<game::Requirement>;

  virtual ~IRequirementManager() = default;
  // Answers only AndRequirement, OrRequirement and NotRequirement, checking
  // their sub-requirements against the same provider; no value for any other type.
  virtual std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement& requirement,
                                                                         const Common::DateTime& time,
                                                                         IGetRequirementsValue& provider) = 0;

  // Succeeds for an empty list; otherwise checks in order and stops at the
  // first requirement that fails, naming it in the result.
  virtual RequirementResult CheckRequirements(const RequirementList& requirements,
                                              IGetRequirementsValue& requirementsValueProvider,
                                              const Common::DateTime& currentTime) = 0;

  // The set's `visible` list and, only when that passes, its `unlock` list; an
  // absent set passes. The result is the first failure, else a success.
  RequirementResult CheckVisibleAndUnlocked(const game::RequirementSet* set, IGetRequirementsValue& provider,
                                            const Common::DateTime& currentTime) {
    if (set == nullptr) return RequirementResult::Success();
    RequirementResult visible = CheckRequirements(set->visible(), provider, currentTime);
    if (!visible) return visible;
    return CheckRequirements(set->unlock(), provider, currentTime);
  }
};

}  // namespace Vevidu::Game
