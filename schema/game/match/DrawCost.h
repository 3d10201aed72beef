#pragma once

#include <cstdint>

#include "game/match/content_match_tuning.pb.h"
#include "game/match/tuning_match.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// Gems of a paid draw when no draw cost applies.
inline constexpr std::int32_t DefaultDrawCost = 10;

// The price of a paid draw in a match under that tuning: the `cost` of the
// first `draw_costs` entry whose requirements pass; the default when none
// passes, the list is empty, or there is no tuning (no known match or game state).
std::int32_t GetDrawCost(const MatchTuningComponent* tuning, const RequirementCheck& requirements);

}  // namespace game
