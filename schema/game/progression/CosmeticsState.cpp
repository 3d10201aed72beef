/*
 * Reads and changes a player's cosmetics record: owned tile styles, their parts and levels,
 * tile-set currency totals and badges, and the video chest cooldown. A style counts as owned when
 * it has an entry in `tile_states`, and equipping, granting and upgrading all depend on that
 * entry. Collected parts lead to ownership through the same grant as a direct gift, so neither
 * path can reset a level. Sums that could leave the 32-bit range are made in 64 bits and clamped
 * before they are stored.
 */
#include "schema/game/progression/CosmeticsState.h"

#include <algorithm>
#include <limits>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

bool OwnsTile(const CosmeticsState* cosmetics, std::int32_t tileStyleEtid) {
  return cosmetics != nullptr && cosmetics->tile_states().contains(tileStyleEtid);
}

// Ownership is checked before the first write, so a refusal leaves both the record and the
// statistics as they were.
bool EquipTile(CosmeticsState& cosmetics, PlayerStatistics& stats, std::int32_t tileStyleEtid) {
  std::int32_t level = 1;
  if (tileStyleEtid != -1) {
    const auto owned = cosmetics.tile_states().find(tileStyleEtid);
    if (owned == cosmetics.tile_states().end()) return false;
    level = owned->second.level();
  }
  cosmetics.set_equipped_tile_etid(tileStyleEtid);
  stats.set_equipped_tile_etid(tileStyleEtid);
  stats.set_equipped_tile_level(level);
  return true;
}

bool GrantTileStyle(CosmeticsState& cosmetics, std::int32_t tileStyleEtid) {
  // Without this check a repeated grant would put an upgraded style back to level 1.
  if (cosmetics.tile_states().contains(tileStyleEtid)) return false;
  (*cosmetics.mutable_tile_states())[tileStyleEtid].set_level(1);
  return true;
}

bool AddTileParts(CosmeticsState& cosmetics, std::int32_t tileStyleEtid, std::int32_t parts,
                  std::int32_t numTileParts) {
  // Indexing creates a count of 0 for a style seen for the first time.
  auto& count = (*cosmetics.mutable_tile_parts_by_tile_etid())[tileStyleEtid];
  count = static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(count) + parts,
                                                             std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
  // The parts are not used up by the grant; the count goes on growing.
  return count >= numTileParts && GrantTileStyle(cosmetics, tileStyleEtid);
}

TileUpgrade UpgradeTileStyle(CosmeticsState& cosmetics, const TileStyleComponent& style, std::int32_t tileStyleEtid) {
  const auto owned = cosmetics.mutable_tile_states()->find(tileStyleEtid);
  if (owned == cosmetics.mutable_tile_states()->end()) return {-1, "failed to get tile state"};
  const std::int32_t level = owned->second.level();
  // Level L uses upgrade entry L - 1, so a style with 2 entries goes 1 to 2 (index 0), 2 to 3
  // (index 1), and is refused at 3.
  if (level < 1 || level > style.upgrade_levels_size()) return {-1, "max upgrade level"};
  owned->second.set_level(level + 1);
  return {level - 1, std::nullopt};
}

void OnTileSetCurrencyChanged(CosmeticsState& cosmetics, std::int32_t currencyEtid, std::int32_t change,
                              std::int32_t newAmount, std::int32_t setPrice) {
  if (change > 0) {
    const auto total = cosmetics.mutable_tile_set_currs_totals()->find(currencyEtid);
    if (total != cosmetics.mutable_tile_set_currs_totals()->end()) {
      // A gain of 80 turns a total of 500 into 420. The total may go below zero.
      total->second = static_cast<std::int32_t>(std::max<std::int64_t>(
          static_cast<std::int64_t>(total->second) - change, std::numeric_limits<std::int32_t>::min()));
    }
    // The stored amount marks that the badge was raised. It outlives `ClearTilesBadges`, so a
    // badge the player has seen does not come back with the next gain.
    if (newAmount >= setPrice && !cosmetics.badges_amount().contains(currencyEtid)) {
      (*cosmetics.mutable_badges_amount())[currencyEtid] = newAmount;
      (*cosmetics.mutable_badges_active())[currencyEtid] = true;
    }
  } else if (change < 0 && newAmount < setPrice) {
    // Dropping the amount as well lets the badge be raised again when the currency climbs back to
    // the price.
    cosmetics.mutable_badges_amount()->erase(currencyEtid);
    cosmetics.mutable_badges_active()->erase(currencyEtid);
  }
}

// Leaves `badges_amount` in place on purpose for the check in `OnTileSetCurrencyChanged`.
void ClearTilesBadges(CosmeticsState& cosmetics) { cosmetics.clear_badges_active(); }

void SetTileCurrTotals(CosmeticsState& cosmetics, std::int32_t version,
                       const google::protobuf::Map<std::int32_t, std::int32_t>& totals) {
  cosmetics.set_tile_set_currs_totals_version(version);
  cosmetics.clear_tile_set_currs_totals();
  for (const auto& [currency, total] : totals) (*cosmetics.mutable_tile_set_currs_totals())[currency] = total;
}

bool IsShopRvChestReady(const CosmeticsState* cosmetics, std::int32_t cooldownSeconds,
                        Vevidu::Common::DateTime gameTime) {
  if (cosmetics == nullptr || !cosmetics->has_last_shop_chest_rv()) return true;
  // The moment the cooldown ends already counts as ready.
  return gameTime >= ToDateTime(cosmetics->last_shop_chest_rv()).AddSeconds(cooldownSeconds);
}

}  // namespace game
