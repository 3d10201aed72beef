/*
 * Builds and runs the command that writes a single pair into the foreign game state. Create packs
 * key and value into an envelope, and ExecuteCommand logs them and stores them in the player's
 * record.
 */
#include "player/commands/SetForeignGameStateKeyCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetForeignGameStateKeyCommand::Create(const std::string& key, const std::string& value) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_set_foreign_game_state_key();
  command->set_key(key);
  command->set_value(value);
  return envelope;
}

// A held key is overwritten and the other pairs stay: {a: 1, b: 5} with key a and value 2 becomes
// {a: 2, b: 5}.
Engine::Task<game::PlayerCommandResult> SetForeignGameStateKeyCommand::ExecuteCommand(
    const game::SetForeignGameStateKeyCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetForeignGameStateKeyCommand")
      .Info("Processing foreign game state key command " + command.key() + " : " + command.value());
  (*player.Record().mutable_foreign_game_state()->mutable_map())[command.key()] = command.value();
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
