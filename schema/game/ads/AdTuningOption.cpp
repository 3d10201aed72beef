/*
 * Hands the component's `tuning_options` to the shared search for the first passing entry.
 */
#include "schema/game/ads/AdTuningOption.h"

namespace game {

const AdTuningOption* GetTuningOption(const AdTuningComponent& tuning, const RequirementCheck& requirements) {
  return FindFirstPassing(tuning.tuning_options(), requirements);
}

}  // namespace game
