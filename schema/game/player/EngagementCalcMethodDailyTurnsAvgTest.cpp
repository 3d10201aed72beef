#include "schema/game/player/EngagementCalcMethodDailyTurnsAvg.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EngagementCalcMethodDailyTurnsAvgTest, AveragesTheMostRecentDaysInIntegers) {
  struct Case {
    int minDays;
    int avgDays;
    std::vector<int> days;  // oldest first
    float measure;
  };
  const std::vector<Case> cases = {
      {3, 7, {5, 9}, 0},                                // too little history
      {1, 7, {3, 4}, 3},                                // 3.5 truncates to 3
      {1, 7, {100, 100, 100, 1, 2, 3, 4, 5, 6, 7}, 4},  // the last seven of ten
      {5, 7, {2, 4, 6, 8, 10}, 6},                      // all five of five
      {0, 0, {8, 8}, 0},                                // an average over no day
      {0, 3, {}, 0},                                    // no day recorded
  };
  for (const Case& c : cases) {
    game::EngagementCalcMethodDailyTurnsAvg method;
    method.set_min_days(c.minDays);
    method.set_avg_days(c.avgDays);
    google::protobuf::RepeatedField<google::protobuf::int32> days(c.days.begin(), c.days.end());
    EXPECT_FLOAT_EQ(game::CalcDailyTurnsAvg(method, days), c.measure) << c.minDays << "/" << c.avgDays;
  }
}

}  // namespace
