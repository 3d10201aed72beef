#pragma once

#include "game/ads/tuning_ads.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The tuning option in force: the first whose requirements pass; null when
// none does. Its spacing is applied last, over the alternative entry and the
// reject back-off.
const AdTuningOption* GetTuningOption(const AdTuningComponent& tuning, const RequirementCheck& requirements);

}  // namespace game
