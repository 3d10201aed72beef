/*
 * Carries a fresh roll of bot tiles into the player's record as a command. The manager's rolled
 * map is copied into the envelope, and execution stores it together with the time of the next
 * roll.
 */
#include "features/tiles/SetBotTilesCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/BotTilesState.h"

namespace Vevidu::Game {

game::PlayerCommand SetBotTilesCommand::Create(const std::map<std::int64_t, game::BotTileLevel>& botTiles) {
  game::PlayerCommand envelope;
  // Taking the mutable message selects this command even when the map is empty, so an empty roll
  // still reaches the record and renews the expiry.
  auto& tiles = *envelope.mutable_set_bot_tiles()->mutable_bot_tiles();
  for (const auto& [botId, tile] : botTiles) tiles[botId] = tile;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SetBotTilesCommand::ExecuteCommand(const game::SetBotTilesCommand& command,
                                                                           Player& player,
                                                                           const game::PlayerCommand& containingCommand,
                                                                           const game::PlayerCommandBatch&,
                                                                           PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.SetBotTilesCommand").Info("Executing SetBotTiles command.");
  // Uses the command's own time, not the clock at execution, so a delay before it runs does not
  // shift the expiry. With 3600 refresh seconds, the tiles last one hour from that time.
  const auto now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  game::SetBotTiles(*player.Record().mutable_bot_tiles_state(), command.bot_tiles(), now,
                    player.Tuning().bot_tile_refresh_seconds());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
