/*
 * Prices a paid draw from the match tuning, with a default to fall back on.
 */
#include "schema/game/match/DrawCost.h"

namespace game {

std::int32_t GetDrawCost(const MatchTuningComponent* tuning, const RequirementCheck& requirements) {
  if (tuning == nullptr) return DefaultDrawCost;
  const DrawCost* cost = FindFirstPassing(tuning->draw_costs(), requirements);
  // A passing entry with a cost of 0 gives 0, not the default.
  return cost != nullptr ? cost->cost() : DefaultDrawCost;
}

}  // namespace game
