/*
 * Tracks a ladder of ad rewards whose tiers are claimed one by one within a period that starts at
 * its first claim. The queries are read-only; ClaimAdLadderTier writes the stored entry.
 */
#include "schema/game/AdLadderState.h"

#include "schema/game/Timestamp.h"

namespace game {

using Vevidu::Common::DateTime;

namespace {

DateTime PeriodEnd(const AdLadderState& state, const AdLadderComponent& ladder) {
  return ToDateTime(state.begin_claim_time()).AddSeconds(static_cast<double>(ladder.duration_seconds()));
}

}  // namespace

bool IsAdLadderPeriodRunning(const AdLadderState* state, const AdLadderComponent& ladder, DateTime gameTime) {
  return state != nullptr && gameTime < PeriodEnd(*state, ladder);
}

std::int32_t GetNextAdLadderTier(const AdLadderState* state, const AdLadderComponent& ladder, DateTime gameTime) {
  // The running test is false for null, so `state` is dereferenced only when present.
  return IsAdLadderPeriodRunning(state, ladder, gameTime) ? state->current_tier() : 0;
}

AdLadderClaim ClaimAdLadderTier(AdLadderStates& states, std::int32_t ladderEtid, const AdLadderComponent& ladder,
                                DateTime commandTime) {
  const auto found = states.find(ladderEtid);
  // Work goes on in a copy that is stored after the bounds check, so a failed claim leaves the map
  // as it was. With three tiers, a stored tier of 2 is claimed and 3 saved; the next claim in that
  // period fails.
  AdLadderState next;
  if (found == states.end() || commandTime > PeriodEnd(found->second, ladder)) {
    *next.mutable_begin_claim_time() = ToTimestamp(commandTime);
  } else {
    next = found->second;
  }
  if (next.current_tier() < 0) next.set_current_tier(0);  // nothing writes one; read it as a fresh period
  if (next.current_tier() >= ladder.tiers_size()) return {-1, "Tried claim  ad, but we were out of rewards"};
  const std::int32_t claimed = next.current_tier();
  next.set_current_tier(claimed + 1);
  states[ladderEtid] = std::move(next);
  return {claimed, std::nullopt};
}

}  // namespace game
