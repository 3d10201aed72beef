#pragma once

#include <cstdint>
#include <unordered_map>

#include "game/minigames/player_words.pb.h"
#include "game/player/player_entities.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

// The run-time links of the player's word progress: each entity instance's
// bound template, each level record's bound template and owning stage, and
// the player's stage map (by `word_stage.stage_id`) and level map (by
// `word_level_reference.level_id`). Never saved and never copied with the
// records, so a copy is unbound until it is bound again; the player model owns
// them beside the player record. Records are known by address, which stays
// fixed while they remain in their map or list.
class EntityLinks {
 public:
  struct LevelLink {
    const game::EntityTemplate* EntityTemplate = nullptr;
    const game::WordStagePersistentState* StageState = nullptr;
  };

  // Null before binding, or when the provider did not know the id.
  const game::EntityTemplate* EntityTemplateOf(const game::EntityInstance& instance) const;
  // Null for a record that was never bound.
  const LevelLink* Find(const game::WordLevelPersistentState& level) const;

  void Bind(const game::EntityInstance& instance, const game::EntityTemplate* entityTemplate) {
    instances_[&instance] = entityTemplate;
  }
  void Bind(const game::WordLevelPersistentState& level, LevelLink link) { levels_[&level] = link; }

  // The stage map and the level map; null for an id not entered.
  game::EntityInstance* GetStage(std::int32_t stageId) const;
  game::WordLevelPersistentState* GetLevel(std::int32_t levelId) const;
  void SetStage(std::int32_t stageId, game::EntityInstance& stage) { stages_[stageId] = &stage; }
  void SetLevel(std::int32_t levelId, game::WordLevelPersistentState& level) { levelMap_[levelId] = &level; }

  void Clear();

 private:
  std::unordered_map<const game::EntityInstance*, const game::EntityTemplate*> instances_;
  std::unordered_map<const game::WordLevelPersistentState*, LevelLink> levels_;
  std::unordered_map<std::int32_t, game::EntityInstance*> stages_;
  std::unordered_map<std::int32_t, game::WordLevelPersistentState*> levelMap_;
};

}  // namespace Vevidu::Game
