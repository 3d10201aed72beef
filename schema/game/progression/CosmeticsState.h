#pragma once

#include <google/protobuf/map.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "game/player/player_history.pb.h"
#include "game/progression/player_cosmetics.pb.h"
#include "game/progression/tuning_tiles.pb.h"

namespace game {

// The value of an owns-tile requirement: the style is in `tile_states`.
bool OwnsTile(const CosmeticsState* cosmetics, std::int32_t tileStyleEtid);

// Equips an owned style, or -1 for the plain face, and publishes it with its
// level (1 for -1). False, with nothing changed, for a style not owned.
bool EquipTile(CosmeticsState& cosmetics, PlayerStatistics& stats, std::int32_t tileStyleEtid);

// A tile-style grant: the style is owned from level 1 on. False when it was
// owned already, whose level then stays.
bool GrantTileStyle(CosmeticsState& cosmetics, std::int32_t tileStyleEtid);

// Tile parts collected; reaching `numTileParts` makes a style not yet owned
// owned at level 1 (true). Parts of an owned style only count.
bool AddTileParts(CosmeticsState& cosmetics, std::int32_t tileStyleEtid, std::int32_t parts, std::int32_t numTileParts);

// An upgrade of an owned style from level L: uses upgrade level L - 1 and
// raises the level. Answers that upgrade level's index, or the error text
// ("max upgrade level" at the top; a style not owned cannot be upgraded), with
// nothing changed.
struct TileUpgrade {
  std::int32_t UpgradeLevelIndex = -1;
  std::optional<std::string> Error;
};
TileUpgrade UpgradeTileStyle(CosmeticsState& cosmetics, const TileStyleComponent& style, std::int32_t tileStyleEtid);

// A change of a tile-set currency to `newAmount`. A gain lowers the set's
// remaining total (when it has one) and raises the badge once the amount
// reaches the set's price, unless one was raised already; falling below the
// price takes the badge down.
void OnTileSetCurrencyChanged(CosmeticsState& cosmetics, std::int32_t currencyEtid, std::int32_t change,
                              std::int32_t newAmount, std::int32_t setPrice);

// Opening the tiles tab: every badge is cleared.
void ClearTilesBadges(CosmeticsState& cosmetics);

// The totals rebuilt from scratch for a tuning version.
void SetTileCurrTotals(CosmeticsState& cosmetics, std::int32_t version,
                       const google::protobuf::Map<std::int32_t, std::int32_t>& totals);

// The video shop chest is off its cooldown (never opened, or long enough ago).
bool IsShopRvChestReady(const CosmeticsState* cosmetics, std::int32_t cooldownSeconds,
                        Vevidu::Common::DateTime gameTime);

}  // namespace game
