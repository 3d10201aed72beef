/*
 * Checks the Pacific date, day counts and weekday searches, with fixed dates chosen around
 * midnights, month ends and a leap day. The Pacific test replaces the time source of the engine's
 * main clock before each reading, while the other tests pass their dates in and need no clock. One
 * test sweeps two weeks to check how the previous and next lookups fit together.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "common/Exceptions.h"
#include "common/time/TimeUtils.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Common {
namespace {

using Kind = DateTimeKind;

void SetDeviceUtc(DateTime utc) {
  // DateTime counts 100 ns ticks from its own origin, so the Unix epoch is subtracted first. The
  // ratio of 1 to 10,000,000 makes one duration unit equal one tick.
  const auto sinceEpoch =
      std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(utc.Ticks() - DateTime::UnixEpochTicks);
  // The lambda holds its own copy of the duration, because the clock calls it after this function
  // has returned.
  Engine::Clock::Main().SetUtcSource([sinceEpoch] {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
  });
}

TEST(TimeUtilsTest, PacificDateIsSevenHoursBehindOnBothSidesOfTheOffset) {
  Engine::TestLoop loop;
  // The first two rows lie one second apart on either side of midnight in the shifted time:
  // 06:59:59 UTC is still 1 March, 07:00:00 is already 2 March. The third also steps back over a
  // year end.
  const struct {
    DateTime utc;
    DateTime pacific;
  } cases[] = {
      {DateTime(2024, 3, 2, 6, 59, 59, Kind::Utc), DateTime(2024, 3, 1, 23, 59, 59, Kind::Utc)},
      {DateTime(2024, 3, 2, 7, 0, 0, Kind::Utc), DateTime(2024, 3, 2, 0, 0, 0, Kind::Utc)},
      {DateTime(2024, 1, 1, 3, 0, 0, Kind::Utc), DateTime(2023, 12, 31, 20, 0, 0, Kind::Utc)},
      // No seasonal change: summer is 7 hours behind too.
      {DateTime(2024, 7, 1, 12, 0, 0, Kind::Utc), DateTime(2024, 7, 1, 5, 0, 0, Kind::Utc)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utc.ToString());
    SetDeviceUtc(c.utc);
    const DateTime pacific = TimeUtils().GetPacificDate();
    EXPECT_EQ(pacific, c.pacific);
    EXPECT_EQ(pacific.Kind(), Kind::Utc);
  }
}

TEST(TimeUtilsTest, DaysSinceTruncatesTowardZero) {
  const DateTime start(2024, 3, 1, 12, 0, 0);
  // 47 hours is one whole day and 23 hours. The reversed order gives -1, where rounding down would
  // give -2.
  EXPECT_EQ(TimeUtils::GetDaysSince(start, start.AddHours(47)), 1);
  EXPECT_EQ(TimeUtils::GetDaysSince(start.AddHours(47), start), -1);
  EXPECT_EQ(TimeUtils::GetDaysSince(start, start.AddHours(23)), 0);
  EXPECT_EQ(TimeUtils::GetDaysSince(start, start.AddDays(366)), 366);
}

TEST(TimeUtilsTest, InstancesOfAWeekday) {
  // 2024-03-04 is a Monday.
  const DateTime monday(2024, 3, 4, 15, 30, 0, Kind::Local);
  const DateTime wednesday(2024, 3, 6, 8, 0, 0, Kind::Utc);
  // The rows are computed while the table is built, before any trace is set, so the name is what
  // identifies a failing row. Expected dates are given without a kind, and the kinds are checked
  // separately after the loop.
  const struct {
    const char* name;
    DateTime result;
    DateTime expected;
  } cases[] = {
      {"previous Monday on a Monday is today", TimeUtils::GetPreviousInstanceOfDayOfWeek(monday, DayOfWeek::Monday),
       DateTime(2024, 3, 4)},
      {"next Monday on a Monday is a week on", TimeUtils::GetNextInstanceOfDayOfWeek(monday, DayOfWeek::Monday),
       DateTime(2024, 3, 11)},
      {"next Sunday", TimeUtils::GetNextInstanceOfDayOfWeek(monday, DayOfWeek::Sunday), DateTime(2024, 3, 10)},
      {"previous Sunday", TimeUtils::GetPreviousInstanceOfDayOfWeek(monday, DayOfWeek::Sunday), DateTime(2024, 3, 3)},
      {"next Monday over a month end", TimeUtils::GetNextInstanceOfDayOfWeek(wednesday, DayOfWeek::Monday),
       DateTime(2024, 3, 11)},
      {"previous Friday over a month end", TimeUtils::GetPreviousInstanceOfDayOfWeek(wednesday, DayOfWeek::Friday),
       DateTime(2024, 3, 1)},
      {"previous Thursday over a leap day",
       TimeUtils::GetPreviousInstanceOfDayOfWeek(DateTime(2024, 3, 1), DayOfWeek::Thursday), DateTime(2024, 2, 29)},
      {"zero offset on the day", TimeUtils::GetInstanceOfDayOfWeek(monday, DayOfWeek::Monday, 0), DateTime(2024, 3, 4)},
      {"an offset of two", TimeUtils::GetInstanceOfDayOfWeek(monday, DayOfWeek::Tuesday, 2), DateTime(2024, 3, 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, c.expected);
    EXPECT_EQ(c.result.TimeOfDay(), TimeSpan());
  }
  EXPECT_EQ(TimeUtils::GetNextInstanceOfDayOfWeek(monday, DayOfWeek::Monday).Kind(), Kind::Local);
  EXPECT_EQ(TimeUtils::GetNextInstanceOfDayOfWeek(wednesday, DayOfWeek::Monday).Kind(), Kind::Utc);
}

TEST(TimeUtilsTest, PreviousAndNextBracketAHalfOpenWeek) {
  // Steps of 5 hours vary the time of day over the 14 days and still land on midnight at hours 0,
  // 120 and 240, where the bounds are tightest. The range also crosses 29 February.
  for (int hour = 0; hour < 24 * 14; hour += 5) {
    const DateTime now = DateTime(2024, 2, 26).AddHours(hour);
    for (int day = 0; day < 7; ++day) {
      const auto weekday = static_cast<DayOfWeek>(day);
      const DateTime previous = TimeUtils::GetPreviousInstanceOfDayOfWeek(now, weekday);
      const DateTime next = TimeUtils::GetNextInstanceOfDayOfWeek(now, weekday);
      // On the weekday itself the pair is today and seven days on; otherwise it is k days back and
      // 7 - k days ahead. Both give exactly one week.
      EXPECT_EQ(next - previous, TimeSpan(7, 0, 0, 0));
      // Equality is allowed here because at midnight of the weekday the previous instance is the
      // moment itself. The next instance must stay strictly later.
      EXPECT_LE(previous, now);
      EXPECT_LT(now, next);
    }
  }
}

TEST(TimeUtilsTest, OffsetsThatCannotReachTheDayFail) {
  const DateTime monday(2024, 3, 4);
  // The message and parameter name are compared as well as the type, so the exception is caught by
  // hand; reaching FAIL means nothing was thrown.
  try {
    TimeUtils::GetInstanceOfDayOfWeek(monday, DayOfWeek::Friday, 0);
    FAIL() << "no error";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Zero is an invalid dayOffset");
    EXPECT_EQ(e.ParamName(), "dayOffset");
  }
  EXPECT_THROW(TimeUtils::GetInstanceOfDayOfWeek(monday, DayOfWeek::Friday, 7), ArgumentException);
  EXPECT_THROW(TimeUtils::GetInstanceOfDayOfWeek(monday, DayOfWeek::Friday, -14), ArgumentException);
  // A step of -7 is accepted here because Monday already matches, and that answer is returned
  // before the offset is checked.
  EXPECT_EQ(TimeUtils::GetInstanceOfDayOfWeek(monday, DayOfWeek::Monday, -7), DateTime(2024, 3, 4));
}

TEST(TimeUtilsTest, StartOfDayKeepsTheKind) {
  const DateTime late(2024, 3, 4, 23, 59, 59, Kind::Local);
  EXPECT_EQ(TimeUtils::GetStartOfDay(late), DateTime(2024, 3, 4));
  EXPECT_EQ(TimeUtils::GetStartOfDay(late).Kind(), Kind::Local);
}

}  // namespace
}  // namespace Vevidu::Common
