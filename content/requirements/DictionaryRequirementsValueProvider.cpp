/*
 * Measures a requirement by asking the requirement manager first and turning to the dictionary
 * only when it declines. The provider hands itself over with the requirement, so sub-requirements
 * can come back through the same method and read the same values. Each fallback logs an error and
 * measures 0.
 */
#include "content/requirements/DictionaryRequirementsValueProvider.h"

#include "content/requirements/Requirement.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/IRequirementManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.DictionaryRequirementsValueProvider"); }

}  // namespace

DictionaryRequirementsValueProvider::DictionaryRequirementsValueProvider(std::map<std::string, std::int32_t> dictionary,
                                                                         IRequirementManager& requirements)
    : dictionary_(std::move(dictionary)), requirements_(requirements) {}

std::int32_t DictionaryRequirementsValueProvider::GetCurrentRequirementsValue(const game::Requirement& requirement,
                                                                              const Common::DateTime& currentTime) {
  // Tests whether there is an answer, not its size: a combined result of 0 is returned as it is.
  if (const auto combined = requirements_.GenericGetCurrentRequirementsValue(requirement, currentTime, *this)) {
    return *combined;
  }
  if (requirement.requirement_type() != game::DictionaryCheckRequirement) {
    Log().Error("Unknown requirement type " + game::RequirementTypeMemberName(requirement.requirement_type()));
    return 0;
  }
  const auto found = dictionary_.find(requirement.check_subject());
  if (found == dictionary_.end()) {
    Log().Error("Dictionary missing requirement check subject " + requirement.check_subject());
    return 0;
  }
  return found->second;
}

}  // namespace Vevidu::Game
