/*
 * Decides whether views are visible, unlocked, affordable or skippable by checking lists of
 * requirements, of which it can measure only active events. The checks on a RequirementSet each
 * pick one list and pass it to CheckRequirements, which tries the entries in turn through
 * CheckRequirement. CheckFeature finds the set itself, from the current player's content. Types or
 * comparisons it does not support are logged, not thrown.
 */
#include "player/rules/ViewRequirementsManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/requirements/Requirement.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/ports/IGameEventManager.h"
#include "player/rules/RequirementManager.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ViewRequirementsManager"); }

// A value outside the enum has no name, so its number is logged instead.
std::string CheckTypeName(game::RequirementCheckType checkType) {
  return game::RequirementCheckType_IsValid(checkType) ? game::RequirementCheckType_Name(checkType)
                                                       : std::to_string(static_cast<int>(checkType));
}

// A requirement with nothing set serializes to zero bytes.
bool IsEmpty(const game::Requirement& requirement) { return requirement.ByteSizeLong() == 0; }

std::int32_t CountActiveEvents(const std::string& templateName) {
  const IGameEventManager* events = ServiceLocator::Events();
  if (events == nullptr) return 0;
  const std::vector<std::string> running = events->GetActiveEventTemplateNames();
  // An empty name counts all running events, any other only exact matches. With a, b and a
  // running, the empty name gives 3 and "a" gives 2.
  if (templateName.empty()) return static_cast<std::int32_t>(running.size());
  return static_cast<std::int32_t>(std::count(running.begin(), running.end(), templateName));
}

}  // namespace

RequirementResult ViewRequirementsManager::CheckRequirements(const RequirementList& requirements, Player& player,
                                                             const Common::DateTime& currentTime) {
  // Stops at the first requirement that fails and reports it by its address in the caller's list,
  // so list order decides which failure is seen. An empty list passes.
  for (const game::Requirement& requirement : requirements) {
    if (!CheckRequirement(requirement, player, currentTime)) return RequirementResult::Failure(&requirement);
  }
  return RequirementResult::Success();
}

bool ViewRequirementsManager::CheckRequirement(const game::Requirement& requirement, Player& player,
                                               const Common::DateTime& currentTime) {
  // These three cases are settled before a value is read, since GetCurrentValue would log the two
  // constant types as unknown.
  if (IsEmpty(requirement)) return true;
  if (requirement.requirement_type() == game::Unachieveable) return false;
  if (requirement.requirement_type() == game::TrueRequirement) return true;
  const std::int32_t value = GetCurrentValue(requirement, player, currentTime);
  const game::RequirementCheckType checkType = requirement.check_type();
  // The comparisons of the requirement manager, less NotEqualTo, which is refused here.
  const std::optional<bool> passes = checkType == game::NotEqualTo
                                         ? std::nullopt
                                         : RequirementManager::Compare(value, checkType, requirement.check_amount());
  // Tests whether there was an answer at all, not whether it was yes. A comparison that simply
  // fails is not logged; an unsupported one is, and counts as failed.
  if (!passes) Log().Error("Unknown requirement type " + CheckTypeName(checkType));
  return passes.value_or(false);
}

std::int32_t ViewRequirementsManager::GetCurrentValue(const game::Requirement& requirement, Player&,
                                                      const Common::DateTime&) {
  if (requirement.requirement_type() == game::EventActiveRequirement) {
    return CountActiveEvents(requirement.check_subject());
  }
  Log().Error("Unknown requirement type " + game::RequirementTypeMemberName(requirement.requirement_type()));
  return 0;
}

RequirementResult ViewRequirementsManager::CheckVisibility(const game::RequirementSet* set, Player& player,
                                                           const Common::DateTime& currentTime) {
  // No set means no restriction, so the view is visible. Unlock and cost treat a missing set the
  // same way.
  if (set == nullptr) return RequirementResult::Success();
  return CheckRequirements(set->visible(), player, currentTime);
}

RequirementResult ViewRequirementsManager::CheckUnlock(const game::RequirementSet* set, Player& player,
                                                       const Common::DateTime& currentTime) {
  if (set == nullptr) return RequirementResult::Success();
  return CheckRequirements(set->unlock(), player, currentTime);
}

RequirementResult ViewRequirementsManager::CheckCost(const game::RequirementSet* set, Player& player,
                                                     const Common::DateTime& currentTime) {
  if (set == nullptr) return RequirementResult::Success();
  return CheckRequirements(set->cost(), player, currentTime);
}

RequirementResult ViewRequirementsManager::CheckSkip(const game::RequirementSet* set, Player& player,
                                                     const Common::DateTime& currentTime) {
  // The opposite of the other checks: without a set there is nothing that permits skipping. The
  // failure names no requirement.
  if (set == nullptr) return RequirementResult::Failure(nullptr);
  return CheckRequirements(set->skip(), player, currentTime);
}

RequirementResult ViewRequirementsManager::CheckVisibleAndUnlocked(const game::RequirementSet* set, Player& player,
                                                                   const Common::DateTime& currentTime) {
  // Visibility comes first, and its failure is returned as it is, so a hidden view never reports
  // an unlock requirement.
  RequirementResult visible = CheckVisibility(set, player, currentTime);
  if (!visible) return visible;
  return CheckUnlock(set, player, currentTime);
}

RequirementResult ViewRequirementsManager::CheckFeature(std::int32_t entityTemplateId) {
  Player* player = GameState::Player();
  // Without a player the template stays null too, so the return below is reached only with a valid
  // player.
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(entityTemplateId) : nullptr;
  if (et == nullptr || !et->components().has_feature()) {
    Log().Error("Couldn't find feature by id " + std::to_string(entityTemplateId));
    // Carries no requirement, so code that explains a failure to the player must allow for null
    // here.
    return RequirementResult::Failure(nullptr);
  }
  return CheckVisibleAndUnlocked(et->components().feature(), *player, GameTime::Now());
}

Player& ViewRequirementsManager::CurrentPlayer() { return GameState::RequirePlayer("ViewRequirementsManager"); }

Common::DateTime ViewRequirementsManager::CurrentTime() { return GameTime::Now(); }

}  // namespace Vevidu::Game
