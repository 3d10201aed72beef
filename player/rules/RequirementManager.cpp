/*
 * Decides whether requirements hold by fetching a value from a provider and comparing it with the
 * amount in the requirement, and charges cost lists to the player. Lists go entry by entry through
 * CheckRequirement, which settles a few types itself and asks the provider about the rest. The
 * combining types call CheckRequirement on their operands with the same provider and time, so a
 * nested tree is judged at one moment. Charging is separate from checking: it sums the resource
 * entries first and changes the player only when all of them are covered.
 */
#include "player/rules/RequirementManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "player/Environment.h"
#include "player/Player.h"
#include "schema/game/templates/ApplicationVersion.h"
#include "schema/game/templates/RequirementComparison.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RequirementManager"); }

// Prints the raw number, because a value outside the known enum has no name to show.
void LogUnknownCheckType(game::RequirementCheckType checkType) {
  Log().Error("Unknown requirement type " + std::to_string(static_cast<int>(checkType)));
}

// -1, 0 or 1 as the build is older than, equal to or newer than `required`.
int CompareVersions(const game::ApplicationVersion& build, const game::ApplicationVersion& required) {
  // Tuples compare from left to right, so the major number decides first, then the minor, then the
  // build: 1.10.0 is newer than 1.9.5 because 10 is above 9.
  const auto a = std::make_tuple(build.major_version(), build.minor_version(), build.build_version());
  const auto b = std::make_tuple(required.major_version(), required.minor_version(), required.build_version());
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A protobuf message with nothing to serialise has size 0. This looks at all fields at once, so an
// entry with any content beyond the defaults counts as a real requirement.
bool IsEmpty(const game::Requirement& requirement) { return requirement.ByteSizeLong() == 0; }

}  // namespace

// The result is empty for an unknown check type, so that callers can log it; both callers here
// then count the requirement as failed.
std::optional<bool> RequirementManager::Compare(std::int32_t value, game::RequirementCheckType checkType,
                                                std::int32_t amount) {
  return CompareRequirementValue(value, checkType, amount);
}

RequirementResult RequirementManager::CheckRequirements(const RequirementList& requirements,
                                                        IGetRequirementsValue& requirementsValueProvider,
                                                        const Common::DateTime& currentTime) {
  // Bound by reference, because the failure below passes on the entry's address; a copy made by
  // the loop would be gone after the return.
  for (const game::Requirement& requirement : requirements) {
    if (!CheckRequirement(requirement, requirementsValueProvider, currentTime)) {
      return RequirementResult::Failure(&requirement);
    }
  }
  return RequirementResult::Success();
}

bool RequirementManager::CheckRequirement(const game::Requirement& requirement,
                                          IGetRequirementsValue& requirementsValueProvider,
                                          const Common::DateTime& currentTime) {
  // Has to come before the switch: an empty entry still reports a default type and would otherwise
  // be measured like a real one.
  if (IsEmpty(requirement)) return true;
  // These types never reach the provider, and for the first two the check type and amount have no
  // influence either.
  switch (requirement.requirement_type()) {
    case game::Unachieveable: return false;
    case game::TrueRequirement: return true;
    case game::ApplicationVersionRequirement:
      return CheckVersionRequirement(requirement, requirementsValueProvider, currentTime);
    default: break;
  }
  const std::int32_t value = requirementsValueProvider.GetCurrentRequirementsValue(requirement, currentTime);
  const std::optional<bool> passes = Compare(value, requirement.check_type(), requirement.check_amount());
  if (!passes) LogUnknownCheckType(requirement.check_type());
  return passes.value_or(false);
}

// The provider and the time are left unnamed because the outcome depends only on the build and the
// requirement.
bool RequirementManager::CheckVersionRequirement(const game::Requirement& requirement, IGetRequirementsValue&,
                                                 const Common::DateTime&) {
  const std::optional<game::ApplicationVersion> required =
      game::TryParseApplicationVersion(requirement.check_subject());
  // Returns before any comparison, so even a "not equal" check cannot pass on text that does not
  // parse.
  if (!required) return false;
  const Environment* environment = Environment::Current();
  // Without a current environment a default-constructed version takes the build's place, so the
  // comparison still runs.
  const int order =
      CompareVersions(environment != nullptr ? environment->AppVersion : game::ApplicationVersion(), *required);
  // The order is compared with 0 and `check_amount` is ignored. For build 1.4.0 and required 1.3.9
  // the order is 1, so NotEqualTo passes.
  const std::optional<bool> passes = Compare(order, requirement.check_type(), 0);
  if (!passes) LogUnknownCheckType(requirement.check_type());
  return passes.value_or(false);
}

// Yields a value rather than a verdict: CheckRequirement compares whatever the provider reports
// with `check_amount`, so a 1 does not by itself mean that the requirement passes.
std::optional<std::int32_t> RequirementManager::GenericGetCurrentRequirementsValue(const game::Requirement& requirement,
                                                                                   const Common::DateTime& time,
                                                                                   IGetRequirementsValue& provider) {
  const auto& operands = requirement.sub_requirements();
  switch (requirement.requirement_type()) {
    case game::AndRequirement:
      for (const auto& operand : operands) {
        if (!CheckRequirement(operand, provider, time)) return 0;
      }
      return 1;
    case game::OrRequirement:
      // Needed because the loop below would find no passing operand and give 0 for an empty list.
      if (operands.empty()) return 1;
      for (const auto& operand : operands) {
        if (CheckRequirement(operand, provider, time)) return 1;
      }
      return 0;
    case game::NotRequirement:
      // Without this line an empty list would fall through to 1.
      if (operands.empty()) return 0;
      for (const auto& operand : operands) {
        if (CheckRequirement(operand, provider, time)) return 0;
      }
      return 1;
    // Tells the caller that the type is not a combining one and that its value must come from
    // elsewhere.
    default: return std::nullopt;
  }
}

// Works in two passes, first the totals and then the balances. With 50 held, entries of 30 and 40
// for the same resource are refused as 70, though either alone would be covered.
std::optional<std::string> RequirementManager::WhyCostsAreRefused(const RequirementList& costs, Player& player,
                                                                  const Common::DateTime& now) {
  // Summed in 64 bits, in the order each resource first appears, so that two entries of one resource
  // are covered together and not each by the whole balance.
  std::vector<std::pair<std::int32_t, std::int64_t>> wanted;
  for (const game::Requirement& cost : costs) {
    if (cost.requirement_type() != game::ResourceRequirement) continue;
    // A linear search over a vector keeps the order of first appearance, which decides which
    // shortage is reported; a sorted map would report by id.
    const auto entry = std::find_if(wanted.begin(), wanted.end(),
                                    [&cost](const auto& sum) { return sum.first == cost.check_subject_id(); });
    if (entry == wanted.end()) {
      wanted.emplace_back(cost.check_subject_id(), cost.check_amount());
    } else {
      entry->second += cost.check_amount();
    }
  }
  for (const auto& [resource, amount] : wanted) {
    // The flag includes expiring units in the balance. A resource held in exactly the wanted
    // amount is enough.
    const std::int32_t held = player.GetResourceValue(resource, now, true);
    if (held < amount) {
      return "Failed to assess costs for " + std::to_string(resource) + " wanted " + std::to_string(amount) +
             " but only have " + std::to_string(held);
    }
  }
  return std::nullopt;
}

bool RequirementManager::AssessCosts(const RequirementList& costs,
                                     const GrantContext::StatsProperties& additionalStatsProps) {
  Player& player = GameState::RequirePlayer("RequirementManager::AssessCosts");
  // Read once, so that the balances are judged and charged at the same moment.
  const Common::DateTime now = GameTime::Now();
  // The whole list is assessed before the first charge, so a refusal leaves the player untouched.
  if (const std::optional<std::string> refused = WhyCostsAreRefused(costs, player, now)) {
    Log().Error(*refused);
    return false;
  }
  // Charges go entry by entry, not by the totals: entries of 30 and 40 become two grants of -30
  // and -40, each with its own context. The filter must match the one in WhyCostsAreRefused, or
  // something would be charged that was never assessed.
  for (const game::Requirement& cost : costs) {
    if (cost.requirement_type() != game::ResourceRequirement) continue;
    // Negated in 64 bits: the smallest amount has no 32-bit negation.
    const auto charge = static_cast<std::int32_t>(
        std::max<std::int64_t>(-std::int64_t{cost.check_amount()}, std::numeric_limits<std::int32_t>::min()));
    player.GrantResource(cost.check_subject_id(), charge, now,
                         GrantContext(GrantContextType::ResourceRequirement, additionalStatsProps));
  }
  return true;
}

// Unlike AssessCosts, this accepts a missing player: the template then stays null and is caught by
// the same test as an unknown id.
RequirementResult RequirementManager::CheckFeature(std::int32_t entityTemplateId) {
  Player* player = GameState::Player();
  const game::EntityTemplate* et = player != nullptr ? player->GetEntityTemplateById(entityTemplateId) : nullptr;
  if (et == nullptr || !et->components().has_feature()) {
    Log().Error("Couldn't find feature by id " + std::to_string(entityTemplateId));
    // No requirement is to blame here, so the failure carries a null entry, and callers cannot
    // count on finding one.
    return RequirementResult::Failure(nullptr);
  }
  // A template was found, which implies a player, so the dereference holds.
  return CheckVisibleAndUnlocked(et->components().feature(), *player, GameTime::Now());
}

RequirementResult RequirementManager::CheckVisibility(const game::RequirementSet* set, IGetRequirementsValue& provider,
                                                      const Common::DateTime& currentTime) {
  if (set == nullptr) return RequirementResult::Success();
  return CheckRequirements(set->visible(), provider, currentTime);
}

RequirementResult RequirementManager::CheckUnlock(const game::RequirementSet* set, IGetRequirementsValue& provider,
                                                  const Common::DateTime& currentTime) {
  if (set == nullptr) return RequirementResult::Success();
  return CheckRequirements(set->unlock(), provider, currentTime);
}

// Judges each entry on its own, without summing. Two "at least" entries of 30 and 40 both pass
// against a reported 50, while WhyCostsAreRefused turns the list down, so a pass here does not
// promise that AssessCosts will charge.
RequirementResult RequirementManager::CheckCost(const game::RequirementSet* set, IGetRequirementsValue& provider,
                                                const Common::DateTime& currentTime) {
  if (set == nullptr) return RequirementResult::Success();
  return CheckRequirements(set->cost(), provider, currentTime);
}

RequirementResult RequirementManager::CheckSkip(const game::RequirementSet* set, IGetRequirementsValue& provider,
                                                const Common::DateTime& currentTime) {
  // Skipping is never the default: it takes a list that is there and passes.
  if (set == nullptr || set->skip().empty()) return RequirementResult::Failure(nullptr);
  return CheckRequirements(set->skip(), provider, currentTime);
}

// The cast yields null both for an empty slot and for another implementation of the interface, so
// callers have to test the result.
RequirementManager* RequirementManager::Installed() {
  return dynamic_cast<RequirementManager*>(ServiceLocator::Requirements());
}

IGetRequirementsValue& RequirementManager::CurrentProvider() { return GameState::RequirePlayer("RequirementManager"); }

Common::DateTime RequirementManager::CurrentTime() { return GameTime::Now(); }

}  // namespace Vevidu::Game
