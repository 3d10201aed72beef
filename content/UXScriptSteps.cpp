/*
 * Both overloads fetch their message's requirement set and hand it to one shared check.
 */
#include "content/UXScriptSteps.h"

#include "content/requirements/IHasRequirements.h"
#include "content/requirements/RequirementChecks.h"

namespace game {
namespace {

using Vevidu::Game::RequirementChecks;

// The order matters: the null test guards the dereference, and an empty list answers false before
// CheckRequirements runs.
bool CheckSkip(const RequirementSet* set) {
  return set != nullptr && !set->skip().empty() &&
         RequirementChecks::CheckRequirements(set->skip(), RequirementChecks::At::GameTime);
}

}  // namespace

bool IsSkipped(const UXScriptState& state) { return CheckSkip(Vevidu::Game::GetRequirements(state)); }

bool IsSkipped(const UXScriptAction& action) { return CheckSkip(Vevidu::Game::GetRequirements(action)); }

}  // namespace game
