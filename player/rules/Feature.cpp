/*
 * Asks the installed requirement manager on each call, and throws when there is none instead of
 * passing the feature off as locked.
 */
#include "player/rules/Feature.h"

#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "player/rules/RequirementManager.h"

namespace Vevidu::Game {

bool Feature::IsUnlocked(std::int32_t entityTemplateId) {
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr) throw std::logic_error("No requirement manager to ask whether a feature is unlocked");
  return static_cast<bool>(requirements->CheckFeature(entityTemplateId));
}

}  // namespace Vevidu::Game
