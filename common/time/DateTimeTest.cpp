/*
 * Exercises DateTime and TimeZoneInfo: calendar fields, range checks, arithmetic, comparison, the
 * clock, zone conversions and text. Equality ignores the kind, so tests that care about it check
 * Kind separately. Tests that depend on local time first pin the device zone, which is shared
 * state, and release it when they leave scope.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "common/Exceptions.h"
#include "common/time/DateTime.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/TestLoop.h"

namespace Vevidu::Common {
namespace {

using Kind = DateTimeKind;

// Pins the device's zone so that local readings do not depend on the machine.
class ZonePin {
 public:
  // An unknown id throws before SetLocal is called, so the previous zone stays in place.
  explicit ZonePin(std::string_view id) { TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById(id)); }
  // Runs on every way out of the test, including a failed ASSERT or an exception.
  ~ZonePin() { TimeZoneInfo::ResetLocal(); }
};

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return DateTime(y, mo, d, h, mi, s, Kind::Utc); }
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, Kind::Local);
}

TEST(DateTimeTest, CalendarReadings) {
  // 29 February exists only in leap years, and as day of the year it is 31 + 29 = 60.
  const DateTime value(2024, 2, 29, 13, 45, 30, 250, Kind::Utc);
  EXPECT_EQ(value.Year(), 2024);
  EXPECT_EQ(value.Month(), 2);
  EXPECT_EQ(value.Day(), 29);
  EXPECT_EQ(value.Hour(), 13);
  EXPECT_EQ(value.Minute(), 45);
  EXPECT_EQ(value.Second(), 30);
  EXPECT_EQ(value.Millisecond(), 250);
  EXPECT_EQ(value.DayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(value.DayOfYear(), 60);
  EXPECT_EQ(value.Date(), DateTime(2024, 2, 29));
  // Needs its own check: the comparison above passes whatever the kind of the result.
  EXPECT_EQ(value.Date().Kind(), Kind::Utc);
  EXPECT_EQ(value.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));

  EXPECT_EQ(DateTime().Ticks(), 0);
  EXPECT_EQ(DateTime().DayOfWeek(), DayOfWeek::Monday);  // 0001-01-01
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // The last tick of year 9999, one short of midnight; the next test shows that one tick more
  // throws.
  EXPECT_EQ(DateTime::MaxValue(), DateTime(9999, 12, 31).AddTicks(TimeSpan::TicksPerDay - 1));
  EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTimeTest, InvalidReadingsAreOutOfRange) {
  EXPECT_THROW(DateTime(2024, 4, 31), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
  // Century years are leap only when divisible by 400, so 2000 has a 29 February and 1900 does
  // not.
  EXPECT_NO_THROW(DateTime(2000, 2, 29));
  EXPECT_THROW(DateTime(1900, 2, 29), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(10000, 1, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 60), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime().AddSeconds(-1), ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime() - TimeSpan(1), ArgumentOutOfRangeException);
  // Far too many days to express as ticks; the error must be the same out-of-range one as for a
  // small overstep.
  EXPECT_THROW(DateTime().AddDays(1e300), ArgumentOutOfRangeException);
}

struct AddCase {
  const char* name;
  DateTime start;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  DateTime (*add)(DateTime);
  DateTime expected;
};

TEST(DateTimeTest, ArithmeticAcrossMonthAndYearBoundaries) {
  // Adding months or years keeps the day where it can and otherwise falls back to the month's last
  // day: 31 January plus a month is 29 February in 2024 and 28 February in 2023. Days and hours
  // are plain lengths of time, so 1.25 days is 30 hours and lands at 06:00 on the following day.
  const AddCase cases[] = {
      {"next day past the year", DateTime(2023, 12, 31, 23, 0, 0), [](DateTime d) { return d.AddHours(2); },
       DateTime(2024, 1, 1, 1, 0, 0)},
      {"leap day", DateTime(2024, 2, 28), [](DateTime d) { return d.AddDays(1); }, DateTime(2024, 2, 29)},
      {"past the leap day", DateTime(2024, 2, 28), [](DateTime d) { return d.AddDays(2); }, DateTime(2024, 3, 1)},
      {"no leap day", DateTime(2023, 2, 28), [](DateTime d) { return d.AddDays(1); }, DateTime(2023, 3, 1)},
      {"back over a month", DateTime(2024, 3, 1), [](DateTime d) { return d.AddSeconds(-1); },
       DateTime(2024, 2, 29, 23, 59, 59)},
      {"month end clamps", DateTime(2024, 1, 31, 8, 0, 0), [](DateTime d) { return d.AddMonths(1); },
       DateTime(2024, 2, 29, 8, 0, 0)},
      {"month end clamps, common year", DateTime(2023, 1, 31), [](DateTime d) { return d.AddMonths(1); },
       DateTime(2023, 2, 28)},
      {"months over a year", DateTime(2023, 11, 15), [](DateTime d) { return d.AddMonths(3); }, DateTime(2024, 2, 15)},
      {"months back over a year", DateTime(2024, 1, 15), [](DateTime d) { return d.AddMonths(-1); },
       DateTime(2023, 12, 15)},
      {"leap day plus a year", DateTime(2024, 2, 29), [](DateTime d) { return d.AddYears(1); }, DateTime(2025, 2, 28)},
      {"fractional days", DateTime(2024, 1, 1), [](DateTime d) { return d.AddDays(1.25); },
       DateTime(2024, 1, 2, 6, 0, 0)},
      {"a span", DateTime(2024, 1, 1), [](DateTime d) { return d + TimeSpan(40, 0, 0, 0); }, DateTime(2024, 2, 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.add(c.start), c.expected);
  }
  // February 2024 has 29 days, and the year 2024 has 366.
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
  EXPECT_EQ(DateTime(2025, 1, 1) - DateTime(2024, 1, 1), TimeSpan(366, 0, 0, 0));
  EXPECT_EQ(Local(2024, 1, 1).AddDays(1).Kind(), Kind::Local);
}

TEST(DateTimeTest, ComparisonLooksAtTheReadingOnly) {
  // Two readings of 10:00 are equal even where the local zone makes them different instants.
  // Convert both to UTC before comparing instants.
  EXPECT_EQ(Utc(2024, 3, 1, 10), Local(2024, 3, 1, 10));
  EXPECT_LT(Local(2024, 3, 1, 10), Utc(2024, 3, 1, 11));
  // SpecifyKind relabels the reading, whereas ToLocalTime would shift it.
  EXPECT_EQ(DateTime::SpecifyKind(Utc(2024, 3, 1), Kind::Local).Kind(), Kind::Local);
}

TEST(DateTimeTest, NowComesFromTheEngineClock) {
  Engine::TestLoop loop;
  ZonePin zone("Europe/Berlin");
  // The grouping of the literal is unusual: it is 1,234,567 microseconds, thus 12,345,670 ticks,
  // or about 1.23 seconds past 22:00 UTC.
  const auto instant = std::chrono::sys_days{std::chrono::year{2024} / 7 / 1} + std::chrono::hours{22} +
                       std::chrono::microseconds{123'456'7};
  Engine::Clock::Main().SetUtcSource([instant] { return std::chrono::system_clock::time_point(instant); });
  EXPECT_EQ(DateTime::UtcNow(), Utc(2024, 7, 1, 22).AddTicks(12'345'670));
  EXPECT_EQ(DateTime::UtcNow().Kind(), Kind::Utc);
  EXPECT_EQ(DateTime::Now(), Local(2024, 7, 2, 0).AddTicks(12'345'670));  // summer time, +2
  EXPECT_EQ(DateTime::Now().Kind(), Kind::Local);
  // Today follows the local date: it is already 2 July in Berlin while the UTC date is still 1
  // July.
  EXPECT_EQ(DateTime::Today(), Local(2024, 7, 2));
}

// One moment in both forms; the first table below converts utc to local, the second local to utc.
struct ZoneCase {
  const char* name;
  DateTime utc;
  DateTime local;
};

TEST(DateTimeTest, LocalTimeAcrossDaylightSavingChanges) {
  ZonePin zone("America/Los_Angeles");
  // Los Angeles is 8 hours behind UTC in winter and 7 in summer. In 2024 summer time starts at
  // 10:00 UTC on 10 March, so local time jumps from 01:59:59 to 03:00. On 3 November 08:30 and
  // 09:30 UTC both read 01:30.
  const ZoneCase toLocal[] = {
      {"winter", Utc(2024, 1, 15, 12), Local(2024, 1, 15, 4)},
      {"summer", Utc(2024, 7, 15, 12), Local(2024, 7, 15, 5)},
      {"last second of standard time", Utc(2024, 3, 10, 9, 59, 59), Local(2024, 3, 10, 1, 59, 59)},
      {"first second of summer time", Utc(2024, 3, 10, 10), Local(2024, 3, 10, 3)},
      {"first pass of the repeated hour", Utc(2024, 11, 3, 8, 30), Local(2024, 11, 3, 1, 30)},
      {"second pass of the repeated hour", Utc(2024, 11, 3, 9, 30), Local(2024, 11, 3, 1, 30)},
      {"back over the year", Utc(2025, 1, 1, 3), Local(2024, 12, 31, 19)},
  };
  for (const auto& c : toLocal) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.utc.ToLocalTime(), c.local);
    EXPECT_EQ(c.utc.ToLocalTime().Kind(), Kind::Local);
  }

  // Ambiguous and skipped readings use the winter offset: 01:30 + 8 h is 09:30 UTC, and 02:30 + 8
  // h is 10:30 UTC. The first pass of the repeated hour therefore does not survive a round trip:
  // 08:30 UTC comes back as 09:30.
  const ZoneCase toUtc[] = {
      {"winter", Utc(2024, 1, 15, 12), Local(2024, 1, 15, 4)},
      {"summer", Utc(2024, 7, 15, 12), Local(2024, 7, 15, 5)},
      {"a repeated reading is standard time", Utc(2024, 11, 3, 9, 30), Local(2024, 11, 3, 1, 30)},
      {"a skipped reading is standard time", Utc(2024, 3, 10, 10, 30), Local(2024, 3, 10, 2, 30)},
  };
  for (const auto& c : toUtc) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.local.ToUniversalTime(), c.utc);
    EXPECT_EQ(c.local.ToUniversalTime().Kind(), Kind::Utc);
  }

  // A local day across the spring change has 23 hours of real time, and the autumn one 25.
  const DateTime before = Local(2024, 3, 9, 12);
  EXPECT_EQ(before.AddDays(1), Local(2024, 3, 10, 12));
  // AddDays moves the reading by 24 hours and ignores the zone. Noon on 9 March is 20:00 UTC and
  // noon on 10 March is 19:00 UTC, 23 hours later.
  EXPECT_EQ(before.AddDays(1).ToUniversalTime() - before.ToUniversalTime(), TimeSpan(23, 0, 0));
  const DateTime autumn = Local(2024, 11, 2, 12);
  EXPECT_EQ(autumn.AddDays(1).ToUniversalTime() - autumn.ToUniversalTime(), TimeSpan(25, 0, 0));

  // Unspecified readings count as UTC going local and as local going to UTC.
  EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToLocalTime(), Local(2024, 1, 15, 4));
  EXPECT_EQ(DateTime(2024, 1, 15, 4, 0, 0).ToUniversalTime(), Utc(2024, 1, 15, 12));
  // A reading already of the wanted kind comes back unshifted.
  EXPECT_EQ(Local(2024, 1, 15, 4).ToLocalTime(), Local(2024, 1, 15, 4));
  EXPECT_EQ(Utc(2024, 1, 15, 4).ToUniversalTime(), Utc(2024, 1, 15, 4));
}

TEST(DateTimeTest, TimeZoneOffsets) {
  ZonePin zone("Europe/Berlin");
  const TimeZoneInfo berlin = TimeZoneInfo::Local();
  EXPECT_EQ(berlin.Id(), "Europe/Berlin");
  EXPECT_EQ(berlin.BaseUtcOffset(), TimeSpan(1, 0, 0));
  // Berlin moves to summer time at 01:00 UTC on 31 March, so these two readings sit on either side
  // of the change.
  EXPECT_EQ(berlin.GetUtcOffset(Utc(2024, 3, 31, 0, 59, 59)), TimeSpan(1, 0, 0));
  EXPECT_EQ(berlin.GetUtcOffset(Utc(2024, 3, 31, 1)), TimeSpan(2, 0, 0));
  // Local readings are Berlin time here because that zone is pinned. 01:00 and 04:00 lie on either
  // side of the repeated hour from 02:00 to 03:00.
  EXPECT_EQ(berlin.GetUtcOffset(Local(2024, 10, 27, 1)), TimeSpan(2, 0, 0));
  EXPECT_EQ(berlin.GetUtcOffset(Local(2024, 10, 27, 4)), TimeSpan(1, 0, 0));

  const TimeZoneInfo tokyo = TimeZoneInfo::FindSystemTimeZoneById("Asia/Tokyo");
  EXPECT_EQ(tokyo.ConvertTimeFromUtc(Utc(2024, 12, 31, 20)), DateTime(2025, 1, 1, 5, 0, 0));
  // The result belongs to neither UTC nor the device's zone, so it carries no kind; the reverse
  // conversion takes such a reading as Tokyo time.
  EXPECT_EQ(tokyo.ConvertTimeFromUtc(Utc(2024, 12, 31, 20)).Kind(), Kind::Unspecified);
  EXPECT_EQ(tokyo.ConvertTimeToUtc(DateTime(2025, 1, 1, 5, 0, 0)), Utc(2024, 12, 31, 20));
  // A local reading given to another zone is first taken out of the local zone.
  EXPECT_EQ(tokyo.ConvertTimeFromUtc(Local(2024, 7, 1, 12)), DateTime(2024, 7, 1, 19, 0, 0));
  EXPECT_EQ(TimeZoneInfo::Utc().GetUtcOffset(Utc(2024, 7, 1)), TimeSpan());

  EXPECT_THROW(TimeZoneInfo::FindSystemTimeZoneById("Mars/Olympus_Mons"), ArgumentException);
  // Conversions past the ends of the range stop there.
  EXPECT_EQ(DateTime::SpecifyKind(DateTime(), Kind::Local).ToUniversalTime(), DateTime());
  // An unspecified reading counts as UTC here, and Berlin's offset would push it past year 9999.
  // Conversion clamps, while AddTicks throws.
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime(), DateTime::MaxValue());
}

// The fraction has seven digits even when it is zero, and 5 ms is 50,000 ticks, printed as
// 0050000. The ending shows the kind: nothing, "Z", or the local offset on that date, which is why
// March and July differ.
TEST(DateTimeTest, TextForm) {
  ZonePin zone("America/Los_Angeles");
  EXPECT_EQ(DateTime(2024, 3, 1, 10, 0, 0, 5).ToString(), "2024-03-01T10:00:00.0050000");
  EXPECT_EQ(Utc(2024, 3, 1, 10).ToString(), "2024-03-01T10:00:00.0000000Z");
  EXPECT_EQ(Local(2024, 3, 1, 10).ToString(), "2024-03-01T10:00:00.0000000-08:00");
  EXPECT_EQ(Local(2024, 7, 1, 10).ToString(), "2024-07-01T10:00:00.0000000-07:00");
}

}  // namespace
}  // namespace Vevidu::Common
