/*
 * Builds and runs the command that swaps the player's whole foreign game state for the pairs it
 * carries. Create copies the map into an envelope and touches no player; ExecuteCommand later
 * empties the map in the player's record and refills it.
 */
#include "player/commands/SetForeignGameStateCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetForeignGameStateCommand::Create(const std::map<std::string, std::string>& map) {
  game::PlayerCommand envelope;
  auto* pairs = envelope.mutable_set_foreign_game_state()->mutable_map();
  for (const auto& [key, value] : map) (*pairs)[key] = value;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SetForeignGameStateCommand::ExecuteCommand(
    const game::SetForeignGameStateCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetForeignGameStateCommand").Info("Processing foreign game state command");
  auto* pairs = player.Record().mutable_foreign_game_state()->mutable_map();
  // Without this clear, pairs the command lacks would survive. A command with no pairs leaves an
  // empty map.
  pairs->clear();
  for (const auto& [key, value] : command.map()) (*pairs)[key] = value;
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
