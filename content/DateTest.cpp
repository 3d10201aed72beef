/*
 * These tests pin down how a date record turns into a date-time and how it compares with the game
 * clock. The fixture fixes both inputs the functions depend on, the clock and the device's time
 * zone, so that the expected values are constants. In May Berlin is two hours ahead of UTC, which
 * lets one reading be past by one clock and future by the other.
 */
#include "content/Date.h"

#include <gtest/gtest.h>

#include "common/Exceptions.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/time/TimeZoneInfo.h"

namespace game {
namespace {

using Vevidu::Common::ArgumentOutOfRangeException;
using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeZoneInfo;
using Vevidu::Game::FakeTimeManager;
using Vevidu::Game::HubScope;
using Vevidu::Game::ServiceLocator;

Date MakeDate(int year, int month, int day, int hour, int minute, int second, DateType type) {
  Date date;
  date.set_year(year);
  date.set_month(month);
  date.set_day(day);
  date.set_hour(hour);
  date.set_minute(minute);
  date.set_second(second);
  date.set_type(type);
  return date;
}

DateTime Utc(int year, int month, int day, int hour, int minute, int second) {
  return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

// Noon UTC on the game clock, two in the afternoon on a device in Berlin.
class DateTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the hub scope is already in place when the
  // clock is registered. On destruction `hubs` goes before `clock`, being declared after it.
  DateTest() {
    TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"));
    ServiceLocator::SetTime(&clock);
  }
  // The local zone is set globally, so without the reset it would carry over into whatever test
  // runs next in the process.
  ~DateTest() override { TimeZoneInfo::ResetLocal(); }

  FakeTimeManager clock{Utc(2024, 5, 10, 12, 0, 0)};
  HubScope hubs;
};

TEST_F(DateTest, AZeroLocalDateFilledWithTheDateIsTodayAtMidnight) {
  // Local midnight, while UTC is still on the day before, and the last second of the local day.
  for (const DateTime now : {Utc(2024, 5, 9, 22, 0, 0), Utc(2024, 5, 10, 21, 59, 59)}) {
    clock.Set(now);
    Date date;
    date.set_type(DateType_Local);
    // Hour, minute and second are not flagged and stay 0, so both clock readings must give the
    // same midnight of 10 May.
    ConvertZerosToNow(date, true, true, true, false, false, false);
    EXPECT_EQ(ToDateTime(date), DateTime(2024, 5, 10, 0, 0, 0));
    // Equality does not settle the kind: the same constructor form also equals UTC records in the
    // tests below. The kind therefore needs its own check.
    EXPECT_EQ(ToDateTime(date).Kind(), DateTimeKind::Local);
    EXPECT_TRUE(IsPast(date));
    EXPECT_FALSE(IsFuture(date));
  }
}

// The boundary belongs to the past: at exactly 12:00:00 the record is past, and one second later
// it is future, so the two answers never overlap here.
TEST_F(DateTest, TheCurrentMomentIsPastAndTheNextSecondIsFuture) {
  const Date now = MakeDate(2024, 5, 10, 12, 0, 0, DateType_Utc);
  EXPECT_TRUE(IsPast(now));
  EXPECT_FALSE(IsFuture(now));
  const Date next = MakeDate(2024, 5, 10, 12, 0, 1, DateType_Utc);
  EXPECT_FALSE(IsPast(next));
  EXPECT_TRUE(IsFuture(next));
}

TEST_F(DateTest, EachKindIsComparedWithItsOwnClock) {
  // 13:00 is after noon UTC but before two in the afternoon local.
  EXPECT_FALSE(IsPast(MakeDate(2024, 5, 10, 13, 0, 0, DateType_Utc)));
  EXPECT_TRUE(IsPast(MakeDate(2024, 5, 10, 13, 0, 0, DateType_Local)));
  // Any other stored type is unspecified and goes by local time.
  const Date other = MakeDate(2024, 5, 10, 13, 0, 0, static_cast<DateType>(2));
  EXPECT_EQ(ToDateTime(other).Kind(), DateTimeKind::Unspecified);
  EXPECT_TRUE(IsPast(other));
}

TEST_F(DateTest, ConvertZerosToNowChangesOnlyFlaggedZeroFields) {
  // With noon as the time, a filled minute or second would still be 0 and look untouched, so the
  // clock gets a reading without zeros.
  clock.Set(Utc(2024, 5, 10, 12, 34, 56));
  Date date = MakeDate(0, 7, 0, 0, 15, 0, DateType_Utc);
  ConvertZerosToNow(date, true, true, true, true, true, true);
  // Year, day, hour and second were 0 and come from the clock as 2024, 10, 12 and 56. Month 7 and
  // minute 15 were set and survive their flags.
  EXPECT_EQ(ToDateTime(date), DateTime(2024, 7, 10, 12, 15, 56));

  Date unflagged = MakeDate(0, 0, 0, 0, 0, 0, DateType_Utc);
  ConvertZerosToNow(unflagged, false, true, false, false, false, false);
  // The fields are read one by one because the record still has year 0 and day 0, from which
  // ToDateTime would throw.
  EXPECT_EQ(unflagged.year(), 0);
  EXPECT_EQ(unflagged.month(), 5);
  EXPECT_EQ(unflagged.day(), 0);
}

TEST_F(DateTest, FromDateTimeKeepsTheReadingWhateverTheKind) {
  // Berlin is at UTC+1 on 1 March, so a conversion from local to UTC would show up as hour 9
  // instead of 10.
  const Date date = FromDateTime(DateTime(2024, 3, 1, 10, 0, 0, DateTimeKind::Local), DateType_Utc);
  EXPECT_EQ(date.year(), 2024);
  EXPECT_EQ(date.month(), 3);
  EXPECT_EQ(date.day(), 1);
  EXPECT_EQ(date.hour(), 10);
  EXPECT_EQ(date.type(), DateType_Utc);
  EXPECT_EQ(ToDateTime(date), DateTime(2024, 3, 1, 10, 0, 0));
  EXPECT_EQ(ToDateTime(date).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTest, FieldsThatFormNoDateAreOutOfRange) {
  const std::vector<Date> invalid = {
      MakeDate(2024, 4, 31, 0, 0, 0, DateType_Utc), MakeDate(2024, 0, 1, 0, 0, 0, DateType_Utc),
      MakeDate(2024, 1, 0, 0, 0, 0, DateType_Utc),  MakeDate(2024, 13, 1, 0, 0, 0, DateType_Utc),
      MakeDate(2023, 2, 29, 0, 0, 0, DateType_Utc), MakeDate(2024, 1, 1, 24, 0, 0, DateType_Utc),
      MakeDate(2024, 1, 1, 0, 60, 0, DateType_Utc), MakeDate(2024, 1, 1, 0, 0, 60, DateType_Utc),
      MakeDate(0, 1, 1, 0, 0, 0, DateType_Local),   MakeDate(10000, 1, 1, 0, 0, 0, DateType_Utc),
  };
  for (const Date& date : invalid) {
    EXPECT_THROW(ToDateTime(date), ArgumentOutOfRangeException) << date.ShortDebugString();
    // IsPast has to build the date-time before it can compare, so a malformed record throws here
    // too instead of counting as past or future.
    EXPECT_THROW(IsPast(date), ArgumentOutOfRangeException) << date.ShortDebugString();
  }
  // 2024 is a leap year, so 29 February is valid up to its last second, while the same day in 2023
  // is in the list above.
  EXPECT_NO_THROW(ToDateTime(MakeDate(2024, 2, 29, 23, 59, 59, DateType_Utc)));
}

}  // namespace
}  // namespace game
