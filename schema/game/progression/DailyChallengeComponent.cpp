/*
 * Hands the challenge's own streak tuning to the shared price lookup, which holds the range rules.
 */
#include "schema/game/progression/DailyChallengeComponent.h"

#include "schema/game/match/KeepStreakTuning.h"

namespace game {

std::int32_t GetKeepDailyStreakCoinCost(const DailyChallengeComponent& challenge, std::int32_t streak) {
  return GetKeepStreakCoinCost(challenge.daily_streak_tuning(), streak);
}

}  // namespace game
