/*
 * Forwards requirement lists to the requirement manager, together with the value provider and time
 * fixed at construction. The provider is held by reference and must outlive the check.
 */
#include "player/rules/PlayerRequirementCheck.h"

#include <stdexcept>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/requirements/IRequirementManager.h"
#include "player/Player.h"

namespace Vevidu::Game {

PlayerRequirementCheck PlayerRequirementCheck::ForCurrentPlayer() {
  return For(GameState::RequirePlayer("PlayerRequirementCheck"), GameTime::Now());
}

PlayerRequirementCheck PlayerRequirementCheck::For(IGetRequirementsValue& provider, Common::DateTime time) {
  return PlayerRequirementCheck(ServiceLocator::Requirements(), provider, time);
}

bool PlayerRequirementCheck::CheckRequirements(const Requirements& requirements) const {
  // A missing manager is accepted at construction and noticed only here, when a list is actually
  // judged.
  if (requirements_ == nullptr) throw std::logic_error("No requirement manager to check requirements with");
  return static_cast<bool>(requirements_->CheckRequirements(requirements, provider_, time_));
}

}  // namespace Vevidu::Game
