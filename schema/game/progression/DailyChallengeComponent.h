#pragma once

#include <cstdint>

#include "game/progression/tuning_daily_challenge.pb.h"

namespace game {

// The price of keeping a broken daily-challenge streak: the coin cost of the
// first range of `daily_streak_tuning` holding the streak, 0 when none does.
// The entry's requirements and video ceiling play no part.
std::int32_t GetKeepDailyStreakCoinCost(const DailyChallengeComponent& challenge, std::int32_t streak);

}  // namespace game
