/*
 * Removes one entry, by id, from the engagement modifier values kept in the player's record.
 * Create puts the id in the command, and the handler erases under that key and leaves the other
 * entries alone.
 */
#include "player/commands/ClearEngagementModValueCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ClearEngagementModValueCommand::Create(const std::string& id) {
  game::PlayerCommand envelope;
  envelope.mutable_clear_engagement_mod_value()->set_id(id);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClearEngagementModValueCommand::ExecuteCommand(
    const game::ClearEngagementModValueCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.ClearEngagementModValueCommand").Info("Executing ClearEngagementModValue command.");
  // Erasing a key the map does not hold does nothing, so an unknown id succeeds too.
  player.Record().mutable_engagement_mod_values()->erase(command.id());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
