/*
 * Checks the Unix-second conversions and the day and month keys against fixed values. The cases
 * sit where behaviour changes: the first and last representable seconds, the days around the
 * epoch, and readings that differ only in kind.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/Exceptions.h"
#include "common/time/DateTimeExtensions.h"

namespace Vevidu::Common {
namespace {

using Kind = DateTimeKind;

TEST(DateTimeExtensionsTest, TheEpochIsUtc) {
  EXPECT_EQ(DateTimeExtensions::UnixEpoch, DateTime(1970, 1, 1, 0, 0, 0, Kind::Utc));
  EXPECT_EQ(DateTimeExtensions::UnixEpoch.Kind(), Kind::Utc);
  EXPECT_EQ(DateTimeExtensions::FromUnixTime(0), DateTimeExtensions::UnixEpoch);
}

TEST(DateTimeExtensionsTest, UnixSecondsRoundTrip) {
  // The last two values are the first second of year 1 and the last second of year 9999, the
  // widest whole seconds a date-time can hold.
  const std::int64_t cases[] = {0, 1, -1, 86'399, 1'709'287'200, -62'135'596'800, 253'402'300'799};
  for (const std::int64_t seconds : cases) {
    SCOPED_TRACE(seconds);
    const DateTime value = DateTimeExtensions::FromUnixTime(seconds);
    EXPECT_EQ(value.Kind(), Kind::Utc);
    // Compared exactly, without a tolerance: whole seconds must survive the trip through ticks and
    // double.
    EXPECT_EQ(DateTimeExtensions::ToUnixTime(value), static_cast<double>(seconds));
  }
  EXPECT_EQ(DateTimeExtensions::FromUnixTime(1'709'287'200), DateTime(2024, 3, 1, 10, 0, 0, Kind::Utc));
  // The value has no kind given, and 1 s 500 ms still counts from the UTC epoch.
  EXPECT_DOUBLE_EQ(DateTimeExtensions::ToUnixTime(DateTime(1970, 1, 1, 0, 0, 1, 500)), 1.5);
}

TEST(DateTimeExtensionsTest, UnixSecondsOutsideTheRangeFail) {
  // One second past either end still fits 64-bit ticks, so the range check in AddTicks refuses
  // these two. The INT64 limits below overflow in the multiplication and take the other throw.
  EXPECT_THROW(DateTimeExtensions::FromUnixTime(253'402'300'800), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTimeExtensions::FromUnixTime(-62'135'596'801), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTimeExtensions::FromUnixTime(INT64_MAX), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTimeExtensions::FromUnixTime(INT64_MIN), ArgumentOutOfRangeException);
}

TEST(DateTimeExtensionsTest, TheKindPlaysNoPartInUnixTime) {
  const DateTime local(2024, 3, 1, 10, 0, 0, Kind::Local);
  const DateTime utc(2024, 3, 1, 10, 0, 0, Kind::Utc);
  const DateTime unspecified(2024, 3, 1, 10, 0, 0);
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(local), DateTimeExtensions::ToUnixTime(utc));
  EXPECT_EQ(DateTimeExtensions::ToUnixTime(unspecified), DateTimeExtensions::ToUnixTime(utc));
}

TEST(DateTimeExtensionsTest, DayIndexTruncatesTowardZero) {
  // Day 0 spans nearly two days, since truncation pulls both sides toward it: 1969-12-31 22:00 is
  // -7200 s, or -0.08 days, giving 0. Midnight that day is exactly -1, and noon the day before is
  // -1.5, which also gives -1.
  const struct {
    DateTime value;
    std::int32_t index;
  } cases[] = {
      {DateTime(1970, 1, 1), 0},
      {DateTime(1970, 1, 1, 23, 59, 59), 0},
      {DateTime(1970, 1, 2), 1},
      {DateTime(1969, 12, 31, 22, 0, 0), 0},
      {DateTime(1969, 12, 31), -1},
      {DateTime(1969, 12, 30, 12, 0, 0), -1},
      {DateTime(2024, 3, 1, 10, 0, 0), 19'783},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.ToString());
    EXPECT_EQ(DateTimeExtensions::DayIndex(c.value), c.index);
  }
}

// Without padding the keys do not sort by date as text: "2024_10" comes before "2024_3".
TEST(DateTimeExtensionsTest, MonthIndexHasNoLeadingZeros) {
  EXPECT_EQ(DateTimeExtensions::MonthIndex(DateTime(2024, 3, 15)), "2024_3");
  EXPECT_EQ(DateTimeExtensions::MonthIndex(DateTime(2023, 12, 31, 23, 59, 59)), "2023_12");
  EXPECT_EQ(DateTimeExtensions::MonthIndex(DateTime(2024, 1, 1)), "2024_1");
  EXPECT_EQ(DateTimeExtensions::MonthIndex(DateTime(5, 1, 1)), "5_1");
}

TEST(DateTimeExtensionsTest, AreSameDayComparesTheCalendarReadings) {
  EXPECT_TRUE(DateTimeExtensions::AreSameDay(DateTime(2024, 3, 1), DateTime(2024, 3, 1, 23, 59, 59)));
  EXPECT_FALSE(DateTimeExtensions::AreSameDay(DateTime(2024, 3, 1), DateTime(2024, 3, 2)));
  EXPECT_FALSE(DateTimeExtensions::AreSameDay(DateTime(2024, 3, 1), DateTime(2023, 3, 1)));
  // Equal dates match although one reading is UTC and the other local; no conversion is made
  // first.
  EXPECT_TRUE(DateTimeExtensions::AreSameDay(DateTime(2024, 3, 1, 1, 0, 0, Kind::Utc),
                                             DateTime(2024, 3, 1, 23, 0, 0, Kind::Local)));
}

}  // namespace
}  // namespace Vevidu::Common
