/*
 * Pins the bucket limits of both ad tuning measures with tables of level counts, cut lists and
 * expected buckets. Each case sets up a fresh player record, so no count carries over.
 */
#include "features/ads/GameAdTuning.h"

#include <gtest/gtest.h>

#include "game/player/player.pb.h"

namespace Vevidu::Game {
namespace {

struct ProgressionCase {
  std::int32_t levelsCompleted;
  std::vector<std::int32_t> thresholds;
  AdTuningProgression expected;
};

// The rows sit on a cut and one above it, such as 5 and 6. With {0, 1} the list has no index 2, so
// High keeps its cut of 10: 11 is High, while 10 only passes the listed cut of 1 and is Medium.
TEST(GameAdTuningTest, ProgressionCutsAreExclusiveAndFallBackToTheirDefaults) {
  const ProgressionCase cases[] = {
      {0, {}, AdTuningProgression::Low},
      {5, {}, AdTuningProgression::Low},
      {6, {}, AdTuningProgression::Medium},
      {10, {}, AdTuningProgression::Medium},
      {11, {}, AdTuningProgression::High},
      // Index 0 is not a cut; 1 and 2 replace the defaults.
      {3, {99, 2, 20}, AdTuningProgression::Medium},
      {20, {99, 2, 20}, AdTuningProgression::Medium},
      {21, {99, 2, 20}, AdTuningProgression::High},
      // A list too short for the High cut keeps its default.
      {11, {0, 1}, AdTuningProgression::High},
      {10, {0, 1}, AdTuningProgression::Medium},
  };
  for (const auto& c : cases) {
    game::Player player;
    player.mutable_player_history()->set_total_levels_completed(c.levelsCompleted);
    EXPECT_EQ(GameAdTuning::GetProgressionLevel(player, c.thresholds), c.expected)
        << c.levelsCompleted << " levels, " << c.thresholds.size() << " cuts";
  }
}

// With {0, 2, 6}, 3 is above 2 and so Medium, 6 is not above 6, and 7 is High.
TEST(GameAdTuningTest, EngagementCountsTodaysLevelsAgainstItsOwnCuts) {
  const struct {
    std::int32_t levelsToday;
    std::vector<std::int32_t> thresholds;
    AdTuningEngagement expected;
  } cases[] = {
      {3, {}, AdTuningEngagement::Low},
      {4, {}, AdTuningEngagement::Medium},
      {10, {}, AdTuningEngagement::Medium},
      {11, {}, AdTuningEngagement::High},
      {2, {0, 2, 6}, AdTuningEngagement::Low},
      {3, {0, 2, 6}, AdTuningEngagement::Medium},
      {6, {0, 2, 6}, AdTuningEngagement::Medium},
      {7, {0, 2, 6}, AdTuningEngagement::High},
      // One element: both cuts keep their defaults.
      {4, {1}, AdTuningEngagement::Medium},
      {11, {1}, AdTuningEngagement::High},
  };
  for (const auto& c : cases) {
    game::Player player;
    player.set_daily_levels_completed(c.levelsToday);
    // A lifetime count that would be High under the default cuts: reading it by mistake would
    // break the Low and Medium rows.
    player.mutable_player_history()->set_total_levels_completed(100);
    EXPECT_EQ(GameAdTuning::GetEngagementLevel(player, c.thresholds), c.expected)
        << c.levelsToday << " levels, " << c.thresholds.size() << " cuts";
  }
}

}  // namespace
}  // namespace Vevidu::Game
