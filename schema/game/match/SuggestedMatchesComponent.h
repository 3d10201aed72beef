#pragma once

#include <cstdint>
#include <string>

#include "game/match/tuning_match.pb.h"

namespace game {

// Suggestions prepared once the bot pool is known: `num_active_games`, each
// with its own bot, or none at all while the pool is smaller.
std::int32_t GetPreparedSuggestionCount(const SuggestedMatchesComponent& suggestions, std::int32_t botPoolSize);
// Suggestions the lobby shows with that many matches in progress: the gap to
// `num_active_games`, as far as prepared ones are left.
std::int32_t GetShownSuggestionCount(const SuggestedMatchesComponent& suggestions, std::int32_t matchesInProgress,
                                     std::int32_t preparedLeft);
// The card's visual state for a statistic: its name without the prefix ("AverageScore").
std::string GetSuggestedMatchStatState(SuggestedMatchStat stat);

}  // namespace game
