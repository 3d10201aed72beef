/*
 * Keeps the pacing counters of forced prompts up to date and works out how long a declined prompt
 * should wait. Viewing and answering change the single record passed in, while level and turn
 * events walk the whole map and touch each entry in it. Counting up goes through one helper that
 * stops at the int32 limit. No function here adds an entry, so a prompt without a record gathers
 * no waits.
 */
#include "schema/game/player/ForcedPresentationState.h"

#include <algorithm>
#include <limits>

#include "schema/game/templates/TimestampExtensions.h"

namespace game {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

// The caller pairs a field's current value with that same field's setter. At the int32 maximum the
// setter is skipped, so the count holds there and never overflows.
void Increment(std::int32_t value, void (ForcedPresentationState::*set)(std::int32_t), ForcedPresentationState& state) {
  if (value < std::numeric_limits<std::int32_t>::max()) (state.*set)(value + 1);
}

}  // namespace

void RecordForcedPresentationViewed(ForcedPresentationState& state, Vevidu::Common::DateTime batchTime) {
  *state.mutable_last_forced_interstitial() = ToTimestamp(batchTime);
  state.set_levels_since_last_forced_interstitial(0);
  state.set_turns_since_last_forced_interstitial(0);
}

void RecordForcedPresentationResult(ForcedPresentationState& state, bool accepted) {
  if (accepted) {
    state.set_reject_streak(0);
  } else {
    Increment(state.reject_streak(), &ForcedPresentationState::set_reject_streak, state);
  }
}

void RecordLevelCompletedForPresentations(ForcedPresentations& presentations) {
  for (auto& [etid, state] : presentations) {
    Increment(state.levels_since_last_forced_interstitial(),
              &ForcedPresentationState::set_levels_since_last_forced_interstitial, state);
  }
}

void RecordTurnEndedForPresentations(ForcedPresentations& presentations, Vevidu::Common::DateTime turnTime) {
  // Converted once, so every entry gets the identical stamp for this turn.
  const google::protobuf::Timestamp stamp = ToTimestamp(turnTime);
  for (auto& [etid, state] : presentations) {
    Increment(state.turns_since_last_forced_interstitial(),
              &ForcedPresentationState::set_turns_since_last_forced_interstitial, state);
    Increment(state.turns_counter(), &ForcedPresentationState::set_turns_counter, state);
    *state.mutable_turns_last_incremented() = stamp;
  }
}

std::int32_t GetRejectStretchedSeconds(std::int32_t rejectStreak, std::int32_t minRejectStreak, std::int32_t seconds) {
  if (rejectStreak < minRejectStreak) return seconds;
  // Widened before subtracting so that extreme arguments cannot overflow. The + 1 makes the
  // minimum streak itself double: with minimum 3 and 3600 seconds, streak 3 gives 7200, streak 4
  // gives 14400, and streak 8 gives 230400, cut to 86400.
  const std::int64_t doublings = static_cast<std::int64_t>(rejectStreak) - minRejectStreak + 1;
  // Past 2^17 any positive wait is beyond a day already.
  const std::int64_t factor = std::int64_t{1} << std::min<std::int64_t>(doublings, 17);
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(factor * seconds, std::numeric_limits<std::int32_t>::min(), SecondsPerDay));
}

}  // namespace game
