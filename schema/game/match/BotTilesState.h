#pragma once

#include <google/protobuf/map.h>

#include <cstdint>
#include <optional>
#include <span>

#include "common/random/IRandom.h"
#include "common/time/DateTime.h"
#include "game/match/player_bots.pb.h"
#include "game/player/tuning_global.pb.h"

namespace game {

using BotTiles = google::protobuf::Map<std::int64_t, BotTileLevel>;

// The bots' tiles are rolled again when there is no record or its expiry has
// come (an expiry equal to `gameTime` is due).
bool IsBotTilesRefreshDue(const BotTilesState* state, Vevidu::Common::DateTime gameTime);

// A roll over the social service's bot list, in list order: per bot a draw
// from 0 to 99 decides whether it shows a tile, a second its level (both as
// the global tuning reads them), then a uniform pick of the candidates (a
// style listed twice is twice as likely). No candidate gives no tiles.
BotTiles RollBotTiles(std::span<const std::int64_t> botIds, std::span<const std::int32_t> candidateTileEtids,
                      const GlobalTuningComponent& tuning, Vevidu::Common::IRandom& random);

// Replaces the rolled tiles and sets the next roll `refreshSeconds` after `commandTime`.
void SetBotTiles(BotTilesState& state, const BotTiles& botTiles, Vevidu::Common::DateTime commandTime,
                 std::int32_t refreshSeconds);

// A bot's tile and level; nothing without a record, an entry or a tile id.
std::optional<BotTileLevel> TryGetBotTile(const BotTilesState* state, std::int64_t botId);

}  // namespace game
