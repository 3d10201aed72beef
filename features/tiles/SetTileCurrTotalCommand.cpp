/*
 * Packs a map of totals per currency into a command envelope and, on execution, writes those
 * totals into the player's cosmetics state. The version stored beside them is read from the
 * player's tuning at execution time and is not carried in the command.
 */
#include "features/tiles/SetTileCurrTotalCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/progression/CosmeticsState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

game::PlayerCommand SetTileCurrTotalCommand::Create(const std::map<std::int32_t, std::int32_t>& totals) {
  game::PlayerCommand envelope;
  // Taking the mutable path selects this command in the envelope, so an empty map still yields a
  // set-totals command rather than a blank envelope.
  auto& stored = *envelope.mutable_set_tile_curr_totals()->mutable_tile_set_curr_totals();
  for (const auto& [currency, total] : totals) stored[currency] = total;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SetTileCurrTotalCommand::ExecuteCommand(
    const game::SetTileCurrTotalCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetTileCurrTotalCommand").Info("Executing SetTileCurrTotals command.");
  const game::EntityTemplate* tuning = player.GetEntityTemplateById(KnownETs::CollectionLevelTuning);
  // A player without the tuning template gets version 0 instead of a failed command.
  const std::int32_t version =
      tuning != nullptr ? tuning->components().collection_level_tuning().tile_set_currs_totals_version() : 0;
  game::SetTileCurrTotals(*player.Record().mutable_cosmetics_state(), version, command.tile_set_curr_totals());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
