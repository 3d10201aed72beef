#pragma once

#include "game/player/content_engagement.pb.h"

namespace game {

// The multiplier the current player's engagement selects: when `requirements`
// pass for the current player at the game clock's time, the `value` of the
// first range whose bounds (both inclusive; a maximum of 0 or less is none)
// hold the measure. False with `value` 0 when the requirements fail (as
// non-empty ones do without a current player) or no range matches. Reads
// everything again on each call.
bool TryGetValue(const EngagementModComponent& modifier, float& value);

// The measure of the case `daily_turns_avg`: the current player's turns per
// day averaged over the `avg_days` most recent recorded days, the fraction
// dropped; 0 with fewer than `min_days` recorded days, with a window of no
// days, or without a current player.
float CalcDailyTurnsAvg(const EngagementModComponent& modifier);

}  // namespace game
