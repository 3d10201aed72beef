/*
 * Builds the command that reports a shuffle and, when it is executed, writes a log entry and
 * answers OK.
 */
#include "features/words/ShuffleWordCommand.h"

#include "engine/core/Logger.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ShuffleWordCommand::Create(std::int64_t levelId, game::LevelType levelType) {
  game::PlayerCommand envelope;
  // Both setters go through the same submessage: the first mutable call creates it and the second
  // returns it again, so the id is kept.
  envelope.mutable_shuffle_word()->set_level_entity_id(levelId);
  envelope.mutable_shuffle_word()->set_level_type(levelType);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ShuffleWordCommand::ExecuteCommand(const game::ShuffleWordCommand& command,
                                                                           Player&, const game::PlayerCommand&,
                                                                           const game::PlayerCommandBatch&,
                                                                           PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.ShuffleWordCommand")
      .Info("Executing shuffle word command " + std::to_string(command.level_entity_id()));
  // Nothing is awaited, so the result is handed back as an already finished task.
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
