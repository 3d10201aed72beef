/*
 * Stores one engagement modifier value in the player's record, under the id given to Create().
 */
#include "player/commands/SetEngagementModValueCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetEngagementModValueCommand::Create(const std::string& id, float value) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_set_engagement_mod_value();
  command->set_id(id);
  command->set_value(value);
  return envelope;
}

// Indexing the map adds a missing id and overwrites an existing one, so running the same command
// twice leaves a single entry. Other ids are untouched, and the value is stored without a range
// check.
Engine::Task<game::PlayerCommandResult> SetEngagementModValueCommand::ExecuteCommand(
    const game::SetEngagementModValueCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetEngagementModValueCommand").Info("Executing SetEngagementModValue command.");
  (*player.Record().mutable_engagement_mod_values())[command.id()] = command.value();
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
