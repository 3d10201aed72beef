/*
 * Finds the alternative pacing entry and derives its spacing from the turn counter.
 */
#include "schema/game/ads/AdTuningSecondsRequirements.h"

namespace game {

const AdTuningSecondsRequirements* GetAltSeconds(const AdTuningComponent& tuning,
                                                 const RequirementCheck& requirements) {
  return FindFirstPassing(tuning.alt_seconds(), requirements);
}

std::int32_t GetSecondsBetweenForce(const AdTuningSecondsRequirements& alt, std::int32_t turnCounter) {
  const bool afterTurns = alt.after_turns_number() > 0 && alt.after_turns_seconds_between_force() > 0;
  // With 300 s normally and 60 s after 10 turns, a counter of 9 gives 300 and 10 gives 60.
  if (afterTurns && turnCounter >= alt.after_turns_number()) return alt.after_turns_seconds_between_force();
  return alt.seconds_between_force();
}

}  // namespace game
