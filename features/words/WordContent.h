#pragma once

// The hand-written members of the word content components: template names,
// the level file stem, the player's current stage and a level's place in its
// stage. The stage and level chains followed are the content loader's derived
// links, not the authored ones.

#include <cstdint>
#include <string>

#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class IEntityTemplateProvider;
class Player;

// Numbers below 1000 get zeros in front up to four digits: 7 is "0007".
std::string PadWordContentNumber(std::int32_t id);

namespace WordRegionComponent {
// No code reads it; the first stage of the first region.
inline constexpr std::int32_t FirstStageId = 18870;
// "e_word_region_" + the padded number.
std::string IdToEtid(std::int32_t id);
}  // namespace WordRegionComponent

namespace WordStageComponent {
std::string IdToEtid(std::int32_t id);
// The stage's reward was paid; false for a stage not started.
bool HasCollectedRewards(const Player& player, const game::EntityTemplate& stageEt);
// The first stage not completed, from the stage of the last attempted level
// along the derived stage chain; null before any level was attempted. When
// every stage to the chain's end is completed, the last one.
const game::EntityTemplate* GetCurrentStage(Player& player);
}  // namespace WordStageComponent

namespace WordLevelReferenceComponent {
// "e_word_level_" + the padded number.
std::string WordLevelToName(std::int32_t id);
}  // namespace WordLevelReferenceComponent

namespace WordLevelComponent {
// The stem of a level data file's names: "WordLevelData_" + the id unchanged.
std::string WordLevelToName(const std::string& id);
// The template of the level's derived stage; null when there is none.
const game::EntityTemplate* GetStageForLevel(IEntityTemplateProvider& provider, const game::EntityTemplate& level);
// The level's first position in its stage's `word_levels`; 0 when not listed.
std::int32_t GetIndexInLevel(IEntityTemplateProvider& provider, const game::EntityTemplate& level);
// The following entry of the same stage; null at the stage's end or when not listed.
const game::EntityTemplate* GetNextLevel(IEntityTemplateProvider& provider, const game::EntityTemplate& level);
// A level not listed is last only in a stage that lists no levels.
bool IsLastLevel(IEntityTemplateProvider& provider, const game::EntityTemplate& level);
}  // namespace WordLevelComponent

}  // namespace Vevidu::Game
