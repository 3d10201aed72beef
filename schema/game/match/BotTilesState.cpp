/*
 * Keeps a table of bot tiles that lasts until a stored expiry. A caller asks whether the record is
 * due, rolls a new table from the bot ids and the tuning, then stores it together with the next
 * expiry. Lookups read the stored table without checking the expiry, so a tile stays visible until
 * the next store replaces it.
 */
#include "schema/game/match/BotTilesState.h"

#include "schema/game/player/GlobalTuningComponent.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

bool IsBotTilesRefreshDue(const BotTilesState* state, DateTime gameTime) {
  return state == nullptr || ToDateTime(state->expiry()) <= gameTime;
}

BotTiles RollBotTiles(std::span<const std::int64_t> botIds, std::span<const std::int32_t> candidateTileEtids,
                      const GlobalTuningComponent& tuning, Vevidu::Common::IRandom& random) {
  BotTiles tiles;
  if (candidateTileEtids.empty()) return tiles;
  for (const std::int64_t botId : botIds) {
    // A bot without a tile uses one draw and a bot with one uses three, so changing the draws for
    // one bot shifts the results of those after it.
    if (!BotUsesTile(tuning, random.Next(100))) continue;
    const std::int32_t level = GetBotTileLevel(tuning, random.Next(100));
    const auto pick = static_cast<std::size_t>(random.Next(static_cast<std::int32_t>(candidateTileEtids.size())));
    // A bot id listed twice shares one entry, so its later successful roll wins.
    BotTileLevel& tile = tiles[botId];
    tile.set_tile_id(candidateTileEtids[pick]);
    tile.set_tile_level(level);
  }
  return tiles;
}

void SetBotTiles(BotTilesState& state, const BotTiles& botTiles, DateTime commandTime, std::int32_t refreshSeconds) {
  state.clear_bot_tiles();
  for (const auto& [botId, tile] : botTiles) (*state.mutable_bot_tiles())[botId] = tile;
  *state.mutable_expiry() = ToTimestamp(commandTime.AddSeconds(refreshSeconds));
}

std::optional<BotTileLevel> TryGetBotTile(const BotTilesState* state, std::int64_t botId) {
  if (state == nullptr) return std::nullopt;
  const auto found = state->bot_tiles().find(botId);
  // An unset tile id reads as 0 in protobuf, so such an entry counts as no tile.
  if (found == state->bot_tiles().end() || found->second.tile_id() == 0) return std::nullopt;
  return found->second;
}

}  // namespace game
