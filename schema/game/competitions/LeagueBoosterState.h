#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/player/player_resources.pb.h"

namespace game {

// Active while its expiration is later than `gameTime`; a missing record is not.
bool IsLeagueBoosterActive(const LeagueBoosterState* booster, Vevidu::Common::DateTime gameTime);

// The tier an activation takes: the next one up while a booster is active
// (capped at the last), else tier 0. `grantedTier` is the one-based tier of a
// booster grant, 0 (or less) meaning the next tier; a granted tier at or below
// the active one keeps the active tier, and one past the ladder takes the
// last. -1 for a ladder without tiers.
std::int32_t GetLeagueBoosterTierIndex(const LeagueBoosterState* booster, const LeagueBoosterComponent& ladder,
                                       Vevidu::Common::DateTime gameTime, std::int32_t grantedTier = 0);

// Sets the tier, its multiplier and the expiration afresh from `activationTime`
// (time left on an earlier booster is not kept): the tier's duration, or
// `durationSeconds` when above 0. A tier index outside the ladder changes nothing.
void ActivateLeagueBooster(LeagueBoosterState& booster, const LeagueBoosterComponent& ladder, std::int32_t tierIndex,
                           Vevidu::Common::DateTime activationTime, std::int32_t durationSeconds = 0);

}  // namespace game
