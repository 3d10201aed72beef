/*
 * Checks the band test by itself at and around its bounds, then the lookup over a list whose bands
 * overlap. The `value` of each band in the second test differs, so it tells which band was found.
 */
#include "schema/game/player/EngagementModValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

game::EngagementModValue Band(float min, float max, float value) {
  game::EngagementModValue band;
  band.set_min_threshold(min);
  band.set_max_threshold(max);
  band.set_value(value);
  return band;
}

TEST(EngagementModValueTest, BoundsAreInclusiveAndAnUpperBoundOfZeroOrLessIsNone) {
  struct Case {
    game::EngagementModValue band;
    float measure;
    bool holds;
  };
  // With no upper bound the lower one still applies: 5 with maximum 0 holds 1e6 but not 4.
  const std::vector<Case> cases = {
      {Band(5, 10, 1), 5, true},       {Band(5, 10, 1), 10, true},  {Band(5, 10, 1), 4.99f, false},
      {Band(5, 10, 1), 10.01f, false}, {Band(5, 0, 1), 1e6f, true}, {Band(5, -1, 1), 1e6f, true},
      {Band(5, 0, 1), 4, false},       {Band(0, 0, 1), 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::BandContains(c.band, c.measure), c.holds)
        << c.band.min_threshold() << ".." << c.band.max_threshold() << " at " << c.measure;
  }
}

TEST(EngagementModValueTest, TheFirstBandThatHoldsTheMeasureWins) {
  google::protobuf::RepeatedPtrField<game::EngagementModValue> bands;
  // An empty list gives null.
  EXPECT_EQ(game::FindEngagementModValue(bands, 3), nullptr);
  *bands.Add() = Band(10, 20, 1.5f);
  *bands.Add() = Band(0, 15, 0.5f);
  *bands.Add() = Band(12, 0, 2.0f);

  EXPECT_FLOAT_EQ(game::FindEngagementModValue(bands, 12)->value(), 1.5f);  // overlapping: the earlier one
  EXPECT_FLOAT_EQ(game::FindEngagementModValue(bands, 3)->value(), 0.5f);
  // 25 is above the maxima 20 and 15, so the search reaches the open band.
  EXPECT_FLOAT_EQ(game::FindEngagementModValue(bands, 25)->value(), 2.0f);
  // -1 lies below the minimum of all three bands.
  EXPECT_EQ(game::FindEngagementModValue(bands, -1), nullptr);
}

}  // namespace
