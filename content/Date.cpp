/*
 * Converts between Date records and DateTime values and compares records with the game clock. The
 * record's type decides the zone in which the clock is read, so both sides of a comparison use the
 * same one.
 */
#include "content/Date.h"

#include "common/hub/GameTime.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

// The game clock in UTC for a UTC record, in device local time for any other.
DateTime GameNowFor(const Date& date) {
  const DateTime now = Vevidu::Game::GameTime::Now();
  return date.type() == DateType_Utc ? now : now.ToLocalTime();
}

DateTimeKind KindOf(DateType type) {
  switch (type) {
    case DateType_Utc: return DateTimeKind::Utc;
    case DateType_Local: return DateTimeKind::Local;
    default: return DateTimeKind::Unspecified;
  }
}

}  // namespace

DateTime ToDateTime(const Date& date) {
  return DateTime(date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second(),
                  KindOf(date.type()));
}

// The type is only a label here: the clock fields are copied as they are, with no shift between
// zones.
Date FromDateTime(const DateTime& dt, DateType type) {
  Date date;
  date.set_year(dt.Year());
  date.set_month(dt.Month());
  date.set_day(dt.Day());
  date.set_hour(dt.Hour());
  date.set_minute(dt.Minute());
  date.set_second(dt.Second());
  date.set_type(type);
  return date;
}

// Fills a field only if its flag is set and its value is 0. With the month and day flags, 2025-0-0
// keeps its year and takes the current month and day.
void ConvertZerosToNow(Date& date, bool year, bool month, bool day, bool hour, bool minute, bool second) {
  if (year && date.year() == 0) date.set_year(GameNowFor(date).Year());
  if (month && date.month() == 0) date.set_month(GameNowFor(date).Month());
  if (day && date.day() == 0) date.set_day(GameNowFor(date).Day());
  if (hour && date.hour() == 0) date.set_hour(GameNowFor(date).Hour());
  if (minute && date.minute() == 0) date.set_minute(GameNowFor(date).Minute());
  if (second && date.second() == 0) date.set_second(GameNowFor(date).Second());
}

// A record equal to the present moment counts as past, so IsFuture is false for it.
bool IsPast(const Date& date) { return ToDateTime(date) <= GameNowFor(date); }

bool IsFuture(const Date& date) { return !IsPast(date); }

}  // namespace game
