/*
 * Works out how many suggested matches to prepare and to show, and turns a statistic into its
 * display state name.
 */
#include "schema/game/match/SuggestedMatchesComponent.h"

#include <algorithm>
#include <string_view>

namespace game {

std::int32_t GetPreparedSuggestionCount(const SuggestedMatchesComponent& suggestions, std::int32_t botPoolSize) {
  const std::int32_t wanted = suggestions.num_active_games();
  // All or nothing: for 3 wanted, a pool of 3 gives 3 and a pool of 2 gives 0.
  return wanted > 0 && botPoolSize >= wanted ? wanted : 0;
}

std::int32_t GetShownSuggestionCount(const SuggestedMatchesComponent& suggestions, std::int32_t matchesInProgress,
                                     std::int32_t preparedLeft) {
  const std::int32_t gap = suggestions.num_active_games() - matchesInProgress;
  // More matches in progress than wanted makes the gap negative, which becomes 0.
  return std::max(0, std::min(gap, preparedLeft));
}

std::string GetSuggestedMatchStatState(SuggestedMatchStat stat) {
  // An unknown number has an empty name, on which the substr below would throw, so the number
  // itself is returned.
  if (!SuggestedMatchStat_IsValid(stat)) return std::to_string(static_cast<int>(stat));
  constexpr std::string_view prefix = "SuggestedMatchStat_";
  return SuggestedMatchStat_Name(stat).substr(prefix.size());
}

}  // namespace game
