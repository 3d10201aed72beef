/*
 * Checks that the callback counts one fps event carrying both numbers, and that it does nothing
 * once analytics is removed.
 */
#include "player/rules/FpsStats.h"

#include <gtest/gtest.h>

#include <variant>

#include "common/hub/ServiceLocator.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game {
namespace {

// Content of one resource: the player needs some.
TestContentPack SmallPack() {
  TestContentPack pack;
  TestResources::Add(pack, 9001, 0, 10);
  return pack;
}

TEST(FpsStatsTest, TheReportIsCountedAsTheFpsEventWhileAnalyticsIsInstalled) {
  PlayerRulesTestBed bed{SmallPack()};
  const Common::FPSTracker::CountFps count = FpsStats::Counter();
  count(59, 12);
  ASSERT_EQ(bed.Stats.Counts.size(), 1u);
  EXPECT_EQ(bed.Stats.Counts[0].Action, StatsAction::fps);
  EXPECT_EQ(std::get<std::int32_t>(bed.Stats.Counts[0].Properties.at(StatsProp::average)), 59);
  EXPECT_EQ(std::get<std::int32_t>(bed.Stats.Counts[0].Properties.at(StatsProp::min)), 12);

  // The callback was obtained before the removal, yet it looks the counter up when called: the
  // second report is dropped and the count stays at 1.
  ServiceLocator::SetStats(nullptr);
  count(60, 60);
  EXPECT_EQ(bed.Stats.Counts.size(), 1u);
}

}  // namespace
}  // namespace Vevidu::Game
