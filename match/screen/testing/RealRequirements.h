#pragma once

#include "common/hub/ServiceLocator.h"
#include "player/rules/RequirementManager.h"

namespace Vevidu::Game::Testing {

// The player model's own requirement manager in the service locator for the
// object's lifetime, for widgets that ask whether a feature is open; the
// manager it replaced comes back after.
class RealRequirements {
 public:
  RealRequirements() : previous_(ServiceLocator::Requirements()) { ServiceLocator::SetRequirements(&manager_); }
  ~RealRequirements() { ServiceLocator::SetRequirements(previous_); }
  RealRequirements(const RealRequirements&) = delete;
  RealRequirements& operator=(const RealRequirements&) = delete;

 private:
  RequirementManager manager_;
  IRequirementManager* previous_;
};

}  // namespace Vevidu::Game::Testing
