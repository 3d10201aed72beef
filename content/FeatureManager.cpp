/*
 * Indexes the feature templates by id and answers unlock queries from that index, so Init has to
 * run before the first query; until then every id counts as unknown.
 */
#include "content/FeatureManager.h"

#include <string>

#include "content/requirements/RequirementChecks.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.FeatureManager"); }

}  // namespace

void FeatureManager::Init(IEntityTemplateProvider& player) {
  _allFeatures.clear();
  for (const game::EntityTemplate* et : player.GetEntityTemplatesByTag(game::Feature, true)) {
    // The tag alone is not enough: without the component there is nothing to evaluate, so the
    // template is left out and later queries treat it as unknown.
    if (!et->components().has_feature()) {
      Log().Error(std::to_string(et->entity_template_id()) + " had a feature tag but was not a feature");
      continue;
    }
    _allFeatures[et->entity_template_id()] = et;
  }
  Log().Info("Completed loading features, loaded " + std::to_string(_allFeatures.size()) + " features");
}

bool FeatureManager::IsFeatureUnlocked(std::int32_t featureName) const {
  const auto found = _allFeatures.find(featureName);
  if (found == _allFeatures.end()) {
    Log().Error("Unknown feature " + std::to_string(featureName));
    return false;
  }
  const game::FeatureComponent& feature = found->second->components().feature();
  // A feature without requirements is open, settled here before any check is consulted.
  if (!feature.has_requirements()) return true;
  return RequirementChecks::CheckRequirements(feature.requirements().unlock(), RequirementChecks::At::GameTime);
}

}  // namespace Vevidu::Game
