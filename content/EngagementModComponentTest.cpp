#include "content/EngagementModComponent.h"

#include <gtest/gtest.h>

#include "common/hub/testing/HubScope.h"

#include <vector>

#include "content/testing/RecordsTestBed.h"

namespace game {
namespace {

using game::FakeRequirementManager;
using Vevidu::Game::HubScope;
using Vevidu::Game::RecordsTestBed;
using Vevidu::Game::ServiceLocator;

EngagementModComponent DailyTurns(int minDays, int avgDays) {
  EngagementModComponent modifier;
  modifier.mutable_daily_turns_avg()->set_min_days(minDays);
  modifier.mutable_daily_turns_avg()->set_avg_days(avgDays);
  return modifier;
}

void AddRange(EngagementModComponent& modifier, float min, float max, float value) {
  EngagementModValue& range = *modifier.add_mod_values();
  range.set_min_threshold(min);
  range.set_max_threshold(max);
  range.set_value(value);
}

class EngagementModTest : public ::testing::Test {
 protected:
  // Replaces the whole record. The last element is the most recent day, as the averaging cases
  // below show.
  void SetDays(std::vector<int> days) {
    auto& recorded = *world.Player().Record().mutable_recent_days_turns_played();
    recorded.Clear();
    for (const int turns : days) recorded.Add(turns);
  }
  // The value selected for a measure, with days that average exactly to it.
  float Selected(const EngagementModComponent& ranges, int measure, bool* found = nullptr) {
    // A copy, so the caller's ranges can serve many measures without being changed.
    EngagementModComponent modifier = ranges;
    *modifier.mutable_daily_turns_avg() = DailyTurns(1, 1).daily_turns_avg();
    // One recorded day with a window and a minimum of one day averages to itself: a measure of 6
    // is 6 / 1.
    SetDays({measure});
    float value = -1;
    const bool result = TryGetValue(modifier, value);
    if (found != nullptr) *found = result;
    return value;
  }

  RecordsTestBed world;
};

// The window is taken from the end of the list: of 2, 3, 8, 5 the last three sum to 16, and 16 / 3
// = 5.33 becomes 5. A window longer than the list divides by the days there are, not by the
// window, so 18 / 4 = 4.5 becomes 4.
TEST_F(EngagementModTest, TheMeasureAveragesTheMostRecentDaysDroppingTheFraction) {
  const struct {
    std::vector<int> days;
    int minDays, avgDays;
    float measure;
  } cases[] = {
      {{2, 3, 8, 5}, 2, 3, 5},   // (3 + 8 + 5) / 3
      {{2, 3, 8, 5}, 5, 3, 0},   // fewer days than the minimum
      {{2, 3, 8, 5}, 4, 3, 5},   // exactly the minimum is enough
      {{2, 3, 8, 5}, 2, 10, 4},  // all four days: 18 / 4
      {{2, 3, 8, 5}, 2, 0, 0},   // a window of no days
      {{}, 0, 3, 0},             // no recorded day
      {{7}, 1, 1, 7},
  };
  for (const auto& c : cases) {
    SetDays(c.days);
    EXPECT_EQ(CalcDailyTurnsAvg(DailyTurns(c.minDays, c.avgDays)), c.measure)
        << "min " << c.minDays << " avg " << c.avgDays;
  }
}

// A measure of 5 lies in both of the first two ranges and takes 1.0 from the earlier one. 11 falls
// in the gap between 10 and 12 and finds nothing, which must give false and 0.
TEST_F(EngagementModTest, TheFirstRangeHoldingTheMeasureWinsWithBothBoundsInclusive) {
  EngagementModComponent ranges;
  AddRange(ranges, 0, 5, 1.0f);
  AddRange(ranges, 5, 10, 1.5f);
  AddRange(ranges, 12, 0, 3.0f);  // no upper bound
  const struct {
    int measure;
    bool found;
    float value;
  } cases[] = {
      {0, true, 1.0f},   {5, true, 1.0f},  {6, true, 1.5f},    {10, true, 1.5f},
      {11, false, 0.0f}, {12, true, 3.0f}, {1000, true, 3.0f},
  };
  for (const auto& c : cases) {
    bool found = false;
    EXPECT_EQ(Selected(ranges, c.measure, &found), c.value) << c.measure;
    EXPECT_EQ(found, c.found) << c.measure;
  }
}

TEST_F(EngagementModTest, WithoutACalcMethodTheMeasureIsZero) {
  // These days would average to 50 and select 2.0 from the first range if they were measured. The
  // expected 0.5 shows they are ignored: 0 is below the minimum of 1 but within -1 to 3.
  SetDays({50, 50});
  EngagementModComponent modifier;
  AddRange(modifier, 1, 0, 2.0f);
  AddRange(modifier, -1, 3, 0.5f);
  float value = 0;
  EXPECT_TRUE(TryGetValue(modifier, value));
  EXPECT_EQ(value, 0.5f);
}

TEST_F(EngagementModTest, FailingRequirementsOrNoMatchingRangeGiveNothing) {
  EngagementModComponent modifier = DailyTurns(1, 1);
  // The measure stays 4 for the whole test, so each change of result comes from the ranges or the
  // requirements alone.
  SetDays({4});
  float value = -1;
  EXPECT_FALSE(TryGetValue(modifier, value));  // no ranges
  EXPECT_EQ(value, 0);

  AddRange(modifier, 5, 0, 2.0f);
  value = -1;
  EXPECT_FALSE(TryGetValue(modifier, value));  // below every minimum
  EXPECT_EQ(value, 0);

  // This range has no upper bound and holds 4. The one added before it starts at 5 and is passed
  // over, so 1.25 is selected.
  AddRange(modifier, 0, 0, 1.25f);
  *modifier.mutable_requirements() = game::FakeRequirementManager::With({"engaged"});
  EXPECT_TRUE(TryGetValue(modifier, value));
  EXPECT_EQ(value, 1.25f);
  // The fake keeps what it was asked, which shows that the check ran for the current player and at
  // the game clock's time.
  EXPECT_EQ(world.Requirements().Providers.back(), &world.Player());
  EXPECT_EQ(world.Requirements().Times.back(), RecordsTestBed::Now());

  // The ranges still hold the measure, so only the requirement can cause the false below.
  world.Requirements().Fail("engaged");
  value = -1;
  EXPECT_FALSE(TryGetValue(modifier, value));
  EXPECT_EQ(value, 0);
}

TEST_F(EngagementModTest, WithoutACurrentPlayerNothingIsMeasured) {
  HubScope nobody;
  // The fixture's world supplies a player, so it has to be replaced by none for this test.
  HubScope::StandInPlayer(nullptr, nullptr);
  EngagementModComponent modifier = DailyTurns(0, 3);
  AddRange(modifier, 0, 0, 1.5f);
  EXPECT_EQ(CalcDailyTurnsAvg(modifier), 0);
  float value = 0;
  EXPECT_TRUE(TryGetValue(modifier, value));  // no requirements to check: the measure 0 selects
  EXPECT_EQ(value, 1.5f);
  *modifier.mutable_requirements() = game::FakeRequirementManager::With({"engaged"});
  // The same ranges matched a moment ago, so it is the non-empty requirements that fail without a
  // player.
  EXPECT_FALSE(TryGetValue(modifier, value));
  EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace game
