/*
 * Looks up what a word command needs before it can act: the state and template of a begun level,
 * and the time the command carries.
 */
#include "features/words/WordCommandSupport.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"

namespace Vevidu::Game {

std::variant<BegunWordLevel, std::string> FindBegunWordLevel(Player& player, std::int32_t levelEtid) {
  const std::string id = std::to_string(levelEtid);
  // The state is checked before the template, so a level that exists but was never begun is
  // reported as a missing state.
  game::WordLevelPersistentState* state = player.GetLevelState(levelEtid, game::UnknownLevelType, -1);
  if (state == nullptr) return "Failed to find level state for level " + id;
  const game::EntityTemplate* et = player.GetEntityTemplateById(levelEtid);
  if (et == nullptr) return "Failed to find level et for level " + id;
  if (!et->components().has_word_level_reference()) return "Provided et wasn't a word level " + id;
  // Both pointers are non-null here and the template refers to a word level, so a caller holding
  // this alternative needs no further checks.
  return BegunWordLevel{state, et};
}

Common::DateTime WordCommandTime(const game::PlayerCommand& containingCommand) {
  return Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
}

}  // namespace Vevidu::Game
