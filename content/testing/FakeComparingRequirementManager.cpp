#include "content/testing/FakeComparingRequirementManager.h"

#include "schema/game/templates/IGetRequirementsValue.h"

namespace Vevidu::Game {

namespace {

bool Compare(std::int32_t value, game::RequirementCheckType check, std::int32_t amount) {
  switch (check) {
    case game::EqualTo: return value == amount;
    case game::LessThan: return value < amount;
    case game::LessThanOrEqualTo: return value <= amount;
    case game::GreaterThan: return value > amount;
    case game::GreaterThanOrEqualTo: return value >= amount;
    case game::NotEqualTo: return value != amount;
    default: return false;
  }
}

}  // namespace

RequirementResult FakeComparingRequirementManager::CheckRequirements(const RequirementList& requirements,
                                                                     IGetRequirementsValue& provider,
                                                                     const Common::DateTime& currentTime) {
  if (requirements.empty()) return RequirementResult::Success();
  CheckTimes.push_back(currentTime);
  for (const game::Requirement& requirement : requirements) {
    const game::RequirementType type = requirement.requirement_type();
    const bool passes =
        type == game::TrueRequirement ||
        (type != game::Unachieveable && Compare(provider.GetCurrentRequirementsValue(requirement, currentTime),
                                                requirement.check_type(), requirement.check_amount()));
    if (!passes) return RequirementResult::Failure(&requirement);
  }
  return RequirementResult::Success();
}

}  // namespace Vevidu::Game
