#pragma once

#include <cstdint>

#include "game/ads/tuning_ads.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The alternative pacing in force: the first `alt_seconds` entry whose
// requirements pass; null when none passes, so the component's own values
// apply and no turn reset happens.
const AdTuningSecondsRequirements* GetAltSeconds(const AdTuningComponent& tuning, const RequirementCheck& requirements);

// The entry's spacing between forced prompts, in seconds: its after-turns
// spacing once the prompt's turn counter has reached `after_turns_number`
// (both values above 0), else its `seconds_between_force`.
std::int32_t GetSecondsBetweenForce(const AdTuningSecondsRequirements& alt, std::int32_t turnCounter);

}  // namespace game
