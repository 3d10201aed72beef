/*
 * Prices keeping a daily streak by handing the challenge's own streak tuning to the shared cost
 * function.
 */
#include "schema/game/DailyChallengeComponent.h"

#include "schema/game/KeepStreakTuning.h"

namespace game {

std::int32_t GetKeepDailyStreakCoinCost(const DailyChallengeComponent& challenge, std::int32_t streak) {
  return GetKeepStreakCoinCost(challenge.daily_streak_tuning(), streak);
}

}  // namespace game
