/*
 * Checks the timestamp conversions on both sides of the Unix epoch and beyond each end of the
 * date-time range.
 */
#include "schema/game/templates/TimestampExtensions.h"

#include <gtest/gtest.h>

#include "common/Exceptions.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

TEST(TimestampExtensionsTest, InstantsKeepTheirTicks) {
  const DateTime noon(2024, 5, 1, 12, 0, 0, 250, DateTimeKind::Utc);
  const google::protobuf::Timestamp timestamp = game::ToTimestamp(noon);
  EXPECT_EQ(timestamp.seconds(), 1714564800);
  // The 250 ms are a whole number of ticks, so the way back is exact.
  EXPECT_EQ(timestamp.nanos(), 250'000'000);
  EXPECT_EQ(game::ToDateTime(timestamp), noon);
  EXPECT_EQ(game::ToDateTime(timestamp).Kind(), DateTimeKind::Utc);

  // Before the epoch the nanoseconds stay positive.
  const DateTime before(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
  // Half a second before the epoch is stored as -1 s plus 500,000,000 ns.
  EXPECT_EQ(game::ToTimestamp(before).seconds(), -1);
  EXPECT_EQ(game::ToTimestamp(before).nanos(), 500'000'000);
  EXPECT_EQ(game::ToDateTime(game::ToTimestamp(before)), before);
}

TEST(TimestampExtensionsTest, InstantsOutsideTheDateTimeRangeAreAnError) {
  google::protobuf::Timestamp farFuture;
  // Past the end of year 9999, which is 253,402,300,799 seconds after the epoch.
  farFuture.set_seconds(400'000'000'000);
  EXPECT_THROW(game::ToDateTime(farFuture), Vevidu::Common::ArgumentOutOfRangeException);
  google::protobuf::Timestamp farPast;
  // Before year 1, which starts 62,135,596,800 seconds before the epoch.
  farPast.set_seconds(-70'000'000'000);
  EXPECT_THROW(game::ToDateTime(farPast), Vevidu::Common::ArgumentOutOfRangeException);
}

}  // namespace
