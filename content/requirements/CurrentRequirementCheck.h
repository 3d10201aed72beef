#pragma once

#include "content/requirements/RequirementChecks.h"
#include "schema/game/templates/IRequirementCheck.h"

namespace Vevidu::Game {

// Requirement lists checked for the current player, through the service
// locator's requirement manager, at the game clock's time (or the time of the
// command being executed), for the tuning records' members that take a check.
class CurrentRequirementCheck : public game::IRequirementCheck {
 public:
  explicit CurrentRequirementCheck(RequirementChecks::At at = RequirementChecks::At::GameTime) : at_(at) {}

 protected:
  bool CheckRequirements(const Requirements& requirements) const override {
    return RequirementChecks::CheckRequirements(requirements, at_);
  }

 private:
  const RequirementChecks::At at_;
};

}  // namespace Vevidu::Game
