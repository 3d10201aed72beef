/*
 * Binds the service locator's manager to a provider and a time, and hands non-empty lists to it.
 * For does not test the manager pointer; Passes does, once an empty list has already returned
 * true.
 */
#include "schema/game/templates/RequirementCheck.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "schema/game/templates/IRequirementManager.h"

namespace game {

RequirementCheck RequirementCheck::For(Vevidu::Game::IGetRequirementsValue& provider, Vevidu::Common::DateTime time) {
  return RequirementCheck(Vevidu::Game::ServiceLocator::Requirements(), provider, time);
}

bool RequirementCheck::Passes(const Requirements& requirements) const {
  if (requirements.empty()) return true;
  if (manager_ == nullptr) throw std::logic_error("No requirement manager to check requirements with");
  return static_cast<bool>(manager_->CheckRequirements(requirements, *provider_, time_));
}

}  // namespace game
