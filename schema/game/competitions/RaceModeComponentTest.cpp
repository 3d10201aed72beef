/*
 * Checks schedule windows, configuration choice, tier rotation and bot finishing times against
 * values worked out by hand. Messages are built in memory and instants are passed as plain
 * numbers, so no clock is involved. Many cases sit on an edge, such as the last second of a
 * window, an empty list or an id that does not fit 32 bits.
 */
#include "schema/game/competitions/RaceModeComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "schema/game/testing/TestRequirements.h"

namespace {

using game::testing::AddFailing;
using game::testing::MarkedRequirements;

// All three arguments are in seconds; a `recur` of 0 makes a schedule with a single window.
game::RaceModeSchedule Schedule(std::int64_t start, std::int64_t duration, std::int64_t recur) {
  game::RaceModeSchedule schedule;
  schedule.set_start_time(start);
  schedule.set_duration(duration);
  schedule.set_recur_duration(recur);
  return schedule;
}

TEST(RaceModeComponentTest, TheScheduleWindowIncludesBothEnds) {
  struct Case {
    game::RaceModeSchedule schedule;
    std::int64_t now;
    bool inside;
  };
  // With a period of 1000, windows open at 1000, 2000 and so on. The instant 2100 is the closing
  // second and still inside, while 1999 counts 0 whole periods and is tested against 1000 to 1100.
  // Without a period, 2050 is outside because nothing opens at 2000.
  const std::vector<Case> cases = {
      {Schedule(1000, 100, 1000), 2000, true},  {Schedule(1000, 100, 1000), 2100, true},
      {Schedule(1000, 100, 1000), 2101, false}, {Schedule(1000, 100, 1000), 1999, false},
      {Schedule(1000, 100, 1000), 50, true},  // before the start: the window one period earlier (k = -1)
      {Schedule(1000, 100, 1000), 101, false},  {Schedule(1000, 100, 0), 1050, true},
      {Schedule(1000, 100, 0), 2050, false},    {Schedule(1000, 100, 0), 999, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::IsInWindow(c.schedule, c.now), c.inside) << c.schedule.start_time() << "+" << c.schedule.duration()
                                                             << "/" << c.schedule.recur_duration() << " at " << c.now;
  }
}

TEST(RaceModeComponentTest, PeriodsAreCountedInSinglePrecision) {
  // 2^24 seconds into a period of 2^24 + 1 is still the first window (it ends
  // there), but single precision rounds the period to 2^24 and counts one
  // period as passed, so the next window, not yet open, is the one tested.
  const std::int64_t now = std::int64_t{1} << 24;
  const game::RaceModeSchedule schedule = Schedule(0, now, now + 1);
  EXPECT_FALSE(game::IsInWindow(schedule, now));
  // Two seconds earlier the quotient is 1 - 2^-23, which a float can hold, so it floors to 0 and
  // the window opening at 0 is tested.
  EXPECT_TRUE(game::IsInWindow(schedule, now - 2));
}

TEST(RaceModeComponentTest, TheFirstAdmittingConfigurationIsCurrent) {
  game::RaceModeComponent component;
  EXPECT_EQ(game::GetConfigIndex(component, MarkedRequirements(), 0), -1);
  EXPECT_EQ(game::GetConfig(component, 0), nullptr);

  game::RaceModeConfig* gated = component.add_configs();
  gated->set_id("gated");
  // This entry is first in the list but is expected to fail its requirements, so both lookups by
  // time below must pass over it.
  AddFailing(*gated->mutable_requirements());
  game::RaceModeConfig* scheduled = component.add_configs();
  scheduled->set_id("scheduled");
  *scheduled->mutable_schedule() = Schedule(1000, 100, 1000);
  component.add_configs()->set_id("always");
  component.add_configs()->set_id("also always");

  // 2050 falls in the window from 2000 to 2100, so entry 1 wins over the unconditional ones behind
  // it. At 2500 that window is closed and entry 2 is taken; entry 3 qualifies too but comes later.
  EXPECT_EQ(game::GetConfigIndex(component, MarkedRequirements(), 2050), 1);
  EXPECT_EQ(game::GetConfigIndex(component, MarkedRequirements(), 2500), 2);

  EXPECT_EQ(game::GetConfig(component, 3)->id(), "also always");
  EXPECT_EQ(game::GetConfig(component, -1)->id(), "gated");  // out of range: the first
  EXPECT_EQ(game::GetConfig(component, 4)->id(), "gated");
}

TEST(RaceModeComponentTest, TiersWrapAroundAfterTheLast) {
  game::RaceModeConfig config;
  // Without tiers the answer is 0, returned before the modulo could divide by zero.
  EXPECT_EQ(game::GetNextTierIndex(config, 0), 0);
  for (int i = 0; i < 3; ++i) config.add_tiers();
  EXPECT_EQ(game::GetNextTierIndex(config, 0), 1);
  EXPECT_EQ(game::GetNextTierIndex(config, 2), 0);
}

TEST(RaceModeComponentTest, BotsWinAfterThePaceAndTheFirstBotsOffset) {
  game::RaceModeConfig config;
  config.set_mins_per_goal(2);
  game::RaceModeTier tier;
  tier.set_goal(30);

  google::protobuf::RepeatedField<std::int64_t> bots;
  EXPECT_EQ(game::GetBotWinMinutes(config, tier, bots), 61);  // no bots: 1 minute
  bots.Add(1234567);
  // The pace is 2 x 30 = 60 minutes, and 1234567 % 10 adds 7.
  EXPECT_EQ(game::GetBotWinMinutes(config, tier, bots), 67);
  bots.Set(0, -13);
  EXPECT_EQ(game::GetBotWinMinutes(config, tier, bots), 57);  // the remainder keeps the sign
  // Truncation leaves 9, hence 69; the full id would have a remainder of 5 and give 65.
  bots.Set(0, (std::int64_t{1} << 32) + 9);                   // truncated to 32 bits first
  EXPECT_EQ(game::GetBotWinMinutes(config, tier, bots), 69);
}

}  // namespace
