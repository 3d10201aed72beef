/*
 * Measures a ladder's period as the seconds since its begin time, compares that with the ladder's
 * duration and gives the current rung from the result.
 */
#include "features/ads/AdLadderPeriod.h"

#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

double AdLadderPeriod::ElapsedSeconds(const game::AdLadderState& state, Common::DateTime now) {
  return (now - game::ToDateTime(state.begin_claim_time())).TotalSeconds();
}

bool AdLadderPeriod::IsRunningForDisplay(const game::AdLadderState& state, const game::AdLadderComponent& ladder,
                                         Common::DateTime now) {
  return ElapsedSeconds(state, now) < static_cast<double>(ladder.duration_seconds());
}

bool AdLadderPeriod::IsRunningForClaim(const game::AdLadderState& state, const game::AdLadderComponent& ladder,
                                       Common::DateTime now) {
  // With a duration of 3600, 3599 seconds is running by both rules, 3600 only by this one and 3601
  // by neither.
  return ElapsedSeconds(state, now) <= static_cast<double>(ladder.duration_seconds());
}

int AdLadderPeriod::CurrentTierForDisplay(const game::AdLadderState* state, const game::AdLadderComponent& ladder,
                                          Common::DateTime now) {
  // The null check comes first, so a player without a state gets rung 0.
  return state != nullptr && IsRunningForDisplay(*state, ladder, now) ? state->current_tier() : 0;
}

}  // namespace Vevidu::Game
