/*
 * Checks a list of requirements in order against the provider's current values and stops at the
 * first that fails.
 */
#include "content/testing/FakeComparingRequirementManager.h"

#include "schema/game/templates/IGetRequirementsValue.h"
#include "schema/game/templates/RequirementComparison.h"

namespace Vevidu::Game {

RequirementResult FakeComparingRequirementManager::CheckRequirements(const RequirementList& requirements,
                                                                     IGetRequirementsValue& provider,
                                                                     const Common::DateTime& currentTime) {
  // Returns before the time is recorded, so `CheckTimes` grows only for lists that hold something.
  if (requirements.empty()) return RequirementResult::Success();
  CheckTimes.push_back(currentTime);
  for (const game::Requirement& requirement : requirements) {
    const game::RequirementType type = requirement.requirement_type();
    // The short-circuit order matters: neither TrueRequirement nor Unachieveable asks the provider
    // for a value. A comparison that yields no answer counts as failed.
    const bool passes = type == game::TrueRequirement ||
                        (type != game::Unachieveable &&
                         CompareRequirementValue(provider.GetCurrentRequirementsValue(requirement, currentTime),
                                                 requirement.check_type(), requirement.check_amount())
                             .value_or(false));
    // This is the address of the element in the caller's list, not of a copy.
    if (!passes) return RequirementResult::Failure(&requirement);
  }
  return RequirementResult::Success();
}

}  // namespace Vevidu::Game
