#pragma once

#include <google/protobuf/repeated_field.h>

#include "game/player/tuning_engagement.pb.h"

namespace game {

// The average turns per day over the most recent recorded days (oldest
// first): 0 with fewer than `min_days` days; else the sum of the last
// min(`avg_days`, days) entries divided by their number, truncated toward
// zero. An average over no day at all is 0.
float CalcDailyTurnsAvg(const EngagementCalcMethodDailyTurnsAvg& method,
                        const google::protobuf::RepeatedField<google::protobuf::int32>& recentDaysTurnsPlayed);

}  // namespace game
