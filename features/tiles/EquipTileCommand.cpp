/*
 * Builds the equip command and applies it to the player's record. Execution checks ownership first
 * and then changes the cosmetics state and the player statistics together, so the worn face and
 * the one published to others agree.
 */
#include "features/tiles/EquipTileCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/progression/CosmeticsState.h"
#include "schema/game/progression/TileSetComponent.h"

namespace Vevidu::Game {

game::PlayerCommand EquipTileCommand::Create(std::int32_t tileEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_equip_tile()->set_tile_etid(tileEtid);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> EquipTileCommand::ExecuteCommand(const game::EquipTileCommand& command,
                                                                         Player& player, const game::PlayerCommand&,
                                                                         const game::PlayerCommandBatch&,
                                                                         PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.EquipTileCommand").Info("Executing EquipTile command.");
  using Result = Engine::Task<game::PlayerCommandResult>;
  const std::int32_t tileEtid = command.tile_etid();
  game::Player& record = player.Record();
  // Passes null when the player has no cosmetics state yet, which avoids creating one merely to
  // look.
  const bool owned = game::OwnsTile(record.has_cosmetics_state() ? &record.cosmetics_state() : nullptr, tileEtid);
  // The plain face is exempt because it is not a style one can own. A refusal returns before any
  // mutable_ call, so the record stays untouched.
  if (tileEtid != game::PlainTileFaceEtid && !owned) {
    return Result::FromResult(game::PlayerCommandResultError("failed to get tile state"));
  }
  game::EquipTile(*record.mutable_cosmetics_state(), *record.mutable_player_stats(), tileEtid);
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
