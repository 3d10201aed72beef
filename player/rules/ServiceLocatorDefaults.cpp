// The members of ServiceLocator that make, install and tear down the player
// model's default managers: the hub itself sits below the player model and
// cannot name their types.

#include <memory>

#include "common/hub/ServiceLocator.h"
#include "player/rules/GrantManager.h"
#include "player/rules/LevelManager.h"
#include "player/rules/RequirementManager.h"
#include "player/rules/ResourceConversionManager.h"
#include "player/rules/ViewRequirementsManager.h"

namespace Vevidu::Game {

namespace {

// Made by the first SetUpDefaults and kept until the process ends.
struct Defaults {
  RequirementManager requirements;
  ViewRequirementsManager viewRequirements;
  GrantManager grants;
  Vevidu::Game::LevelManager levelManager;
  ResourceConversionManager resourceConversion;
};

std::unique_ptr<Defaults>& MadeDefaults() {
  static std::unique_ptr<Defaults> defaults;
  return defaults;
}

void InstallDefaults() {
  const auto& defaults = MadeDefaults();
  if (defaults == nullptr) return;
  ServiceLocator::SetRequirements(&defaults->requirements);
  ServiceLocator::SetViewRequirements(&defaults->viewRequirements);
  ServiceLocator::SetGrants(&defaults->grants);
  ServiceLocator::SetLevelManager(&defaults->levelManager);
  ServiceLocator::SetResourceConversion(&defaults->resourceConversion);
}

}  // namespace

void ServiceLocator::SetUpDefaults() {
  if (MadeDefaults() == nullptr) MadeDefaults() = std::make_unique<Defaults>();
  InstallDefaults();
}

void ServiceLocator::Reset() {
  if (slots_.levelManager != nullptr) slots_.levelManager->TearDown();
  slots_ = Slots{};
  InstallDefaults();
}

}  // namespace Vevidu::Game
