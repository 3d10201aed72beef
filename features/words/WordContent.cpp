/*
 * Builds names from content ids and answers where a level stands in its stage. The place queries
 * take the stage from the level's derived parent link and search its list by template id. A level
 * without a stage and one its stage does not list both get position -1, and each query turns that
 * into its own answer, so a change to the -1 affects them all.
 */
#include "features/words/WordContent.h"

#include <algorithm>

#include "player/Player.h"
#include "schema/game/templates/IEntityTemplateProvider.h"
#include "ui/widgets/ProgressionBar.h"

namespace Vevidu::Game {
namespace {

// The first position of the level in its stage's list, or -1 (also without a stage).
int PositionInStage(const game::EntityTemplate* stage, const game::EntityTemplate& level) {
  if (stage == nullptr) return -1;
  const auto& levels = stage->components().word_stage().word_levels();
  const auto found = std::find(levels.begin(), levels.end(), level.entity_template_id());
  return found == levels.end() ? -1 : static_cast<int>(found - levels.begin());
}

}  // namespace

std::string PadWordContentNumber(std::int32_t id) {
  std::string text = std::to_string(id);
  // The three checks add up, one zero each: 7 passes all of them and becomes "0007", 42 passes two
  // and becomes "0042", 123 passes one and becomes "0123". From 1000 on the text is unchanged.
  if (id < 1000) text.insert(0, "0");
  if (id <= 99) text.insert(0, "0");
  if (id <= 9) text.insert(0, "0");
  return text;
}

std::string WordRegionComponent::IdToEtid(std::int32_t id) { return "e_word_region_" + PadWordContentNumber(id); }

std::string WordStageComponent::IdToEtid(std::int32_t id) { return "e_word_stage_" + PadWordContentNumber(id); }

bool WordStageComponent::HasCollectedRewards(const Player& player, const game::EntityTemplate& stageEt) {
  const game::EntityInstance* stage = player.GetStageState(stageEt);
  return stage != nullptr && stage->persistent_data().word_stage().has_claimed_rewards();
}

const game::EntityTemplate* WordStageComponent::GetCurrentStage(Player& player) {
  // The progression bar below this layer walks the same chain; one walk serves both.
  return ProgressionBar::CurrentStage(player);
}

std::string WordLevelReferenceComponent::WordLevelToName(std::int32_t id) {
  return "e_word_level_" + PadWordContentNumber(id);
}

std::string WordLevelComponent::WordLevelToName(const std::string& id) { return "WordLevelData_" + id; }

const game::EntityTemplate* WordLevelComponent::GetStageForLevel(IEntityTemplateProvider& provider,
                                                                 const game::EntityTemplate& level) {
  return provider.GetEntityTemplateById(level.components().derived().word_level_stage_parent());
}

std::int32_t WordLevelComponent::GetIndexInLevel(IEntityTemplateProvider& provider, const game::EntityTemplate& level) {
  // The -1 is raised to 0, so the result cannot tell an unlisted level from the first one. Code
  // that needs the difference has to look at the position itself, as GetNextLevel does.
  return std::max(0, PositionInStage(GetStageForLevel(provider, level), level));
}

const game::EntityTemplate* WordLevelComponent::GetNextLevel(IEntityTemplateProvider& provider,
                                                             const game::EntityTemplate& level) {
  const game::EntityTemplate* stage = GetStageForLevel(provider, level);
  const int position = PositionInStage(stage, level);
  // Stops two things: reading a null stage below, and an unlisted level whose -1 + 1 = 0 would
  // make the stage's first level its next.
  if (position < 0) return nullptr;
  const auto& levels = stage->components().word_stage().word_levels();
  // In a stage of three levels the last position is 2, and 2 + 1 reaches the size. The search does
  // not go on into the following stage.
  if (position + 1 >= levels.size()) return nullptr;
  return provider.GetEntityTemplateById(levels.Get(position + 1));
}

bool WordLevelComponent::IsLastLevel(IEntityTemplateProvider& provider, const game::EntityTemplate& level) {
  const game::EntityTemplate* stage = GetStageForLevel(provider, level);
  // Without a stage the count is 0, so -1 equals 0 - 1 and the level counts as last. An unlisted
  // level in a stage of three compares -1 with 2 and does not.
  const int count = stage == nullptr ? 0 : stage->components().word_stage().word_levels_size();
  return PositionInStage(stage, level) == count - 1;
}

}  // namespace Vevidu::Game
