/*
 * Picks the ladder tier that the next booster activation takes and writes an activation into the
 * booster's record. The two steps are separate: the tier query only reads, and its result, -1
 * included, can go straight to the activation, which ignores an index outside the ladder. Whether
 * a booster runs is worked out from the stored expiration on each call, so an expired record needs
 * no clearing first.
 */
#include "schema/game/competitions/LeagueBoosterState.h"

#include <algorithm>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

using Vevidu::Common::DateTime;

bool IsLeagueBoosterActive(const LeagueBoosterState* booster, DateTime gameTime) {
  return booster != nullptr && ToDateTime(booster->expiration()) > gameTime;
}

std::int32_t GetLeagueBoosterTierIndex(const LeagueBoosterState* booster, const LeagueBoosterComponent& ladder,
                                       DateTime gameTime, std::int32_t grantedTier) {
  const std::int32_t last = ladder.tiers_size() - 1;
  if (last < 0) return -1;
  const bool active = IsLeagueBoosterActive(booster, gameTime);
  // The stored index is clamped in case it lies outside this ladder; -1 ranks below every tier, so
  // without an active booster the grant decides.
  const std::int32_t activeTier = active ? std::clamp(booster->active_tier_index(), 0, last) : -1;
  // With three tiers and tier 2 active, a grant of 2 gives max(2, 1) = 2.
  if (grantedTier > 0) return std::max(activeTier, std::min(grantedTier - 1, last));
  return active ? std::min(activeTier + 1, last) : 0;
}

void ActivateLeagueBooster(LeagueBoosterState& booster, const LeagueBoosterComponent& ladder, std::int32_t tierIndex,
                           DateTime activationTime, std::int32_t durationSeconds) {
  if (tierIndex < 0 || tierIndex >= ladder.tiers_size()) return;
  const LeagueBooster& tier = ladder.tiers(tierIndex);
  const std::int32_t seconds = durationSeconds > 0 ? durationSeconds : tier.duration_seconds();
  booster.set_active_tier_index(tierIndex);
  booster.set_multiplier_percent(tier.multiplier_percent());
  *booster.mutable_expiration() = ToTimestamp(activationTime.AddSeconds(seconds));
}

}  // namespace game
