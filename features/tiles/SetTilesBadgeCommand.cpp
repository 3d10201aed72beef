/*
 * Packs one currency id into a command envelope and, on execution, marks that id as active in the
 * cosmetics state's badge map.
 */
#include "features/tiles/SetTilesBadgeCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetTilesBadgeCommand::Create(std::int32_t tileCurrEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_set_tiles_badge()->set_tile_curr_etid(tileCurrEtid);
  return envelope;
}

// The mutable accessor creates the cosmetics state if the player has none, and the map's index
// operator inserts a missing id. Running the command twice for one id therefore leaves a single
// true entry, and badges of other currencies keep their values.
Engine::Task<game::PlayerCommandResult> SetTilesBadgeCommand::ExecuteCommand(const game::SetTilesBadgeCommand& command,
                                                                             Player& player, const game::PlayerCommand&,
                                                                             const game::PlayerCommandBatch&,
                                                                             PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetTilesBadgeCommand").Info("Executing SetTilesBadge command.");
  (*player.Record().mutable_cosmetics_state()->mutable_badges_active())[command.tile_curr_etid()] = true;
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
