/*
 * Empties the whole map of engagement modifier values in the player's record. The command has no
 * arguments, and the handler logs its run before clearing.
 */
#include "player/commands/ForceResetAllEngagementModValuesCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ForceResetAllEngagementModValuesCommand::Create() {
  game::PlayerCommand envelope;
  // Nothing to fill in, but the call is needed: it makes the envelope hold this command.
  envelope.mutable_force_reset_all_engagement_mod_values();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ForceResetAllEngagementModValuesCommand::ExecuteCommand(
    const game::ForceResetAllEngagementModValuesCommand&, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.ForceResetAllEngagementModValuesCommand")
      .Info("Executing ForceResetAllEngagementModValues command.");
  // Clears the entries in place; an empty map stays empty and the command still succeeds.
  player.Record().mutable_engagement_mod_values()->clear();
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
