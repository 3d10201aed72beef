/*
 * Builds and runs the player command that clears one of two standing flags on a level's saved
 * state. The two public builders share one helper and differ in a single boolean, and the executor
 * later reads the flags back from the command. Only the level id and the two flags affect
 * execution; the level type and daily level id travel in the message without being read here.
 */
#include "features/words/MarkErrorCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MarkErrorCommand"); }

game::PlayerCommand Mark(std::int32_t levelId, game::LevelType type, std::int32_t dailyLevelId, bool flawless) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_mark_error_command();
  // Exactly one of the two flags is true in a command built here: passing true marks flawless,
  // false marks sublime.
  command.set_mark_flawless(flawless);
  command.set_mark_sublime(!flawless);
  command.set_level_id(levelId);
  command.set_level_type(type);
  command.set_daily_level_id(dailyLevelId);
  return envelope;
}

}  // namespace

game::PlayerCommand MarkErrorCommand::MarkFlawlessError(std::int32_t levelId, game::LevelType type,
                                                        std::int32_t dailyLevelId) {
  return Mark(levelId, type, dailyLevelId, true);
}

game::PlayerCommand MarkErrorCommand::MarkSublimeError(std::int32_t levelId, game::LevelType type,
                                                       std::int32_t dailyLevelId) {
  return Mark(levelId, type, dailyLevelId, false);
}

Engine::Task<game::PlayerCommandResult> MarkErrorCommand::ExecuteCommand(const game::MarkErrorCommand& command,
                                                                         Player& player, const game::PlayerCommand&,
                                                                         const game::PlayerCommandBatch&,
                                                                         PlayerCommandExecutionContext&) {
  Log().Info("Executing mark error");
  const game::EntityTemplate* levelEt = player.GetEntityTemplateById(command.level_id());
  // An unknown id, a template without a word level reference and a level without saved state all
  // end as null here, and the command still answers OK.
  game::WordLevelPersistentState* state =
      levelEt != nullptr && levelEt->components().has_word_level_reference() ? player.GetLevelState(*levelEt) : nullptr;
  if (state != nullptr) {
    // The flags are tested independently, and writing false again is harmless, so a repeated
    // command leaves the same state.
    if (command.mark_flawless()) state->set_is_flawless(false);
    if (command.mark_sublime()) state->set_is_sublime(false);
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
