/*
 * Looks up a level's record within a stage by scanning it in saved order, and decides from those
 * records whether a stage is finished.
 */
#include "schema/game/minigames/WordStagePersistentState.h"

#include <algorithm>

namespace game {

const WordLevelPersistentState* GetLevelState(const WordStagePersistentState& stage, std::int32_t entityTemplateId) {
  for (const WordLevelPersistentState& level : stage.levels()) {
    if (level.level_entity_template_id() == entityTemplateId) return &level;
  }
  return nullptr;
}

// The pointer leads into the stage itself, so changes through it are changes to the saved record.
WordLevelPersistentState* GetLevelState(WordStagePersistentState& stage, std::int32_t entityTemplateId) {
  for (WordLevelPersistentState& level : *stage.mutable_levels()) {
    if (level.level_entity_template_id() == entityTemplateId) return &level;
  }
  return nullptr;
}

// An empty `wordLevels` gives true, as no level is left to fail.
bool AreAllLevelsCompleted(const WordStagePersistentState& stage, std::span<const std::int32_t> wordLevels) {
  return std::all_of(wordLevels.begin(), wordLevels.end(), [&stage](std::int32_t levelEtid) {
    const WordLevelPersistentState* level = GetLevelState(stage, levelEtid);
    return level != nullptr && level->has_ever_been_completed();
  });
}

}  // namespace game
