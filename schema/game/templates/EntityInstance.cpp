/*
 * Rebuilds the run-time links beside a player's saved word progress. BindWordProgress does it for
 * the entire record, while StoreStartedStage adds one new stage to the links already there. Both
 * bind an instance to its template first, then read that template back from the links to learn the
 * stage id. Levels are handled the same way within their stage, and what cannot be listed stays in
 * the saved record.
 */
#include "schema/game/templates/EntityInstance.h"

#include <string>

#include "engine/core/Logger.h"
#include "schema/game/minigames/WordLevelPersistentState.h"
#include "schema/game/templates/IEntityTemplateProvider.h"

namespace game {

using Vevidu::Game::EntityLinks;
using Vevidu::Game::IEntityTemplateProvider;

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.EntityInstance"); }

void BindStageLevels(EntityInstance& stage, IEntityTemplateProvider& provider, EntityLinks& links) {
  if (!stage.persistent_data().has_word_stage()) return;
  WordStagePersistentState& stageState = *stage.mutable_persistent_data()->mutable_word_stage();
  for (WordLevelPersistentState& level : *stageState.mutable_levels()) {
    // This must come before the Find below, whose result is dereferenced without a null check and
    // so relies on the level having been bound.
    OnDeserialized(level, provider, stageState, links);
    const EntityTemplate* levelTemplate = links.Find(level)->EntityTemplate;
    if (levelTemplate == nullptr || !levelTemplate->components().has_word_level_reference()) {
      Log().Error("Word level " + std::to_string(level.level_entity_template_id()) +
                  " has no level template; its progress is kept but not listed");
      continue;
    }
    links.SetLevel(levelTemplate->components().word_level_reference().level_id(), level);
  }
}

}  // namespace

void OnDeserialized(const EntityInstance& instance, IEntityTemplateProvider& provider, EntityLinks& links) {
  links.Bind(instance, provider.GetEntityTemplateById(instance.entity_template_id()));
}

EntityInstance& StoreStartedStage(Player& player, EntityInstance created, IEntityTemplateProvider& provider,
                                  EntityLinks& links) {
  // The id is read first because the move hands the record's contents to the map; an instance
  // already stored under that id is replaced.
  const std::int64_t id = created.instance_id();
  EntityInstance& stored = (*player.mutable_level_progression_state())[id] = std::move(created);
  OnDeserialized(stored, provider, links);
  const EntityTemplate* stageTemplate = links.EntityTemplateOf(stored);
  if (stageTemplate != nullptr && stageTemplate->components().has_word_stage()) {
    links.SetStage(stageTemplate->components().word_stage().stage_id(), stored);
  }
  return stored;
}

void BindWordProgress(Player& player, IEntityTemplateProvider& provider, EntityLinks& links) {
  // Links are keyed by address, so ones from an earlier record could otherwise match unrelated
  // records placed there later.
  links.Clear();
  auto& instances = *player.mutable_level_progression_state();
  for (auto& [id, instance] : instances) OnDeserialized(instance, provider, links);
  for (auto& [id, instance] : instances) {
    const EntityTemplate* stageTemplate = links.EntityTemplateOf(instance);
    if (stageTemplate == nullptr || !stageTemplate->components().has_word_stage()) {
      Log().Error("Entity instance " + std::to_string(id) + " of template " +
                  std::to_string(instance.entity_template_id()) + " is no known word stage; it is kept but not listed");
      continue;
    }
    links.SetStage(stageTemplate->components().word_stage().stage_id(), instance);
    BindStageLevels(instance, provider, links);
  }
}

}  // namespace game
