#include "schema/game/player/EngagementCalcMethodDailyTurnsAvg.h"

#include <algorithm>
#include <cstdint>

namespace game {

float CalcDailyTurnsAvg(const EngagementCalcMethodDailyTurnsAvg& method,
                        const google::protobuf::RepeatedField<google::protobuf::int32>& recentDaysTurnsPlayed) {
  const int days = recentDaysTurnsPlayed.size();
  if (days < method.min_days()) return 0.0f;
  const int covered = std::min(method.avg_days(), days);
  if (covered <= 0) return 0.0f;
  std::int64_t sum = 0;
  for (int i = days - covered; i < days; ++i) sum += recentDaysTurnsPlayed.Get(i);
  // The average is an integer quotient by rule, truncated before it becomes a float.
  return static_cast<float>(sum / covered);  // NOLINT(bugprone-integer-division)
}

}  // namespace game
