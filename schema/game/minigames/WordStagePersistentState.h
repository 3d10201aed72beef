#pragma once

#include <cstdint>
#include <span>

#include "game/minigames/player_words.pb.h"

namespace game {

// The stage's record of a level template, the first when several name it;
// null when the level has none.
const WordLevelPersistentState* GetLevelState(const WordStagePersistentState& stage, std::int32_t entityTemplateId);
WordLevelPersistentState* GetLevelState(WordStagePersistentState& stage, std::int32_t entityTemplateId);

// Every level of the stage's `word_levels` has been completed at least once.
bool AreAllLevelsCompleted(const WordStagePersistentState& stage, std::span<const std::int32_t> wordLevels);

}  // namespace game
