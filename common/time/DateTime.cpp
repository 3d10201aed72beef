/*
 * Implements calendar arithmetic on a single tick count. Calendar fields are validated and turned
 * into ticks by DateToTicks and TimeToTicks, and Civil goes the other way through the chrono
 * calendar. Fixed-length units are added as ticks, while months and years go through the calendar
 * fields because their length varies. The current time is read from the engine clock as UTC; local
 * readings and offsets are obtained from TimeZoneInfo::Local().
 */
#include "common/time/DateTime.h"

#include <cmath>

#include <fmt/format.h>

#include "common/Exceptions.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/Clock.h"

namespace Vevidu::Common {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01, the origin of sys_days.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;

[[noreturn]] void ThrowUnrepresentable() {
  throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.", "value");
}

std::int64_t DateToTicks(int year, int month, int day) {
  // The order matters: DaysInMonth throws its own errors for a bad month or year, so both are
  // tested before it is called.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) {
    throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  const sys_days date = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)};
  // 0001-01-01 is day -719162 for chrono and so gives 0 ticks; 1970-01-01 is day 0 and gives
  // 719162 days of ticks, which equals UnixEpochTicks.
  return (date.time_since_epoch().count() + kDaysBeforeUnixEpoch) * TimeSpan::TicksPerDay;
}

// Leap seconds and end-of-day midnight have no representation: 23:59:60 and 24:00:00 are both
// refused.
std::int64_t TimeToTicks(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
  }
  if (millisecond < 0 || millisecond > 999) {
    throw ArgumentOutOfRangeException("Valid values are between 0 and 999, inclusive.", "millisecond");
  }
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
         millisecond * TimeSpan::TicksPerMillisecond;
}

}  // namespace

// Not constexpr, so a constant DateTime with a bad tick count fails to compile, while at run time
// the same call throws.
void DateTime::ThrowTicksOutOfRange() {
  throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.",
                                    "ticks");
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() { return FromUtcTimePoint(Engine::Clock::Main().UtcNow()); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// The time is cut off after the conversion, so this is the local day: at an offset of +01:00,
// 23:30 UTC already belongs to the next date.
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUtcTimePoint(system_clock::time_point time) {
  // One unit of this duration is one tick. The cast truncates toward zero, so 250 ns after the
  // epoch gives 2 ticks and 250 ns before it gives -2.
  const auto sinceEpoch = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(time.time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("Year must be between 1 and 9999.", "year");
  return std::chrono::year{year}.is_leap();
}

// The year is looked at, and range-checked, only for February. DateToTicks and AddMonths check it
// themselves before calling.
int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("Month must be between one and twelve.", "month");
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The inverse of DateToTicks for the date part. Ticks are never negative, so the division rounds
// down to the start of the day.
DateTime::CivilDate DateTime::Civil() const {
  const sys_days date{days{ticks_ / TimeSpan::TicksPerDay - kDaysBeforeUnixEpoch}};
  const year_month_day ymd{date};
  return {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day())};
}

int DateTime::Year() const { return Civil().year; }
int DateTime::Month() const { return static_cast<int>(Civil().month); }
int DateTime::Day() const { return static_cast<int>(Civil().day); }

// Sunday is 0, hence the added 1: day 0 gives Monday, and 1970-01-01 gives 719163 % 7 = 4,
// Thursday.
DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<::Vevidu::Common::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

// The division drops the time of day: noon on 1 February is 31.5 days after the start of the year,
// which gives 31 + 1 = 32.
int DateTime::DayOfYear() const {
  return static_cast<int>((ticks_ - DateToTicks(Year(), 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  std::int64_t sum = 0;
  // Overflow is tested along with the range because a wrapped sum could otherwise land back among
  // valid ticks.
  if (__builtin_add_overflow(ticks_, ticks, &sum) || sum < 0 || sum > MaxTicks) ThrowUnrepresentable();
  return DateTime(sum, kind_);
}

// NaN needs its own test since it compares false with everything. The magnitude limit also keeps
// llround within the 64-bit range; it is slightly coarse as a double, so AddTicks still makes the
// exact check.
DateTime DateTime::AddScaled(double value, std::int64_t ticksPerUnit) const {
  const double ticks = value * static_cast<double>(ticksPerUnit);
  // Anything past the whole range cannot land inside it.
  if (std::isnan(ticks) || std::abs(ticks) > static_cast<double>(MaxTicks)) ThrowUnrepresentable();
  // Halves round away from zero: 1/256 of a second is 39062.5 ticks and becomes 39063, or -39063
  // when negative.
  return AddTicks(static_cast<std::int64_t>(std::llround(ticks)));
}

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(value, TimeSpan::TicksPerMillisecond); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(value, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(value, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double value) const { return AddScaled(value, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double value) const { return AddScaled(value, TimeSpan::TicksPerDay); }

DateTime DateTime::AddMonths(int months) const {
  if (months < -120'000 || months > 120'000) {
    throw ArgumentOutOfRangeException("Months value must be between +/- 120000.", "months");
  }
  const CivilDate date = Civil();
  // Months are counted from year 0 with January as 0, so carrying and borrowing across years is
  // plain division. 2024-01-31 plus 1 gives 24289, that is year 2024, remainder 1, February, and
  // the day is then clamped to 29.
  const int monthIndex = date.year * 12 + static_cast<int>(date.month) - 1 + months;
  const int year = monthIndex / 12;
  const int month = monthIndex % 12 + 1;
  // Must come before DaysInMonth, because a negative index gives a month outside 1 to 12: -5 would
  // give -4.
  if (monthIndex < 0 || year < 1 || year > 9999) {
    throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.",
                                      "months");
  }
  const int day = std::min(static_cast<int>(date.day), DaysInMonth(year, month));
  return DateTime(DateToTicks(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10'000 || years > 10'000) {
    throw ArgumentOutOfRangeException("Years value must be between +/- 10000.", "years");
  }
  // The limit above times 12 is exactly the limit of AddMonths. Its clamping applies here too:
  // 2024-02-29 plus one year is 2025-02-28.
  return AddMonths(years * 12);
}

DateTime DateTime::Subtract(TimeSpan span) const {
  std::int64_t difference = 0;
  // Subtracts directly instead of adding the negated span, since the smallest 64-bit value has no
  // negation.
  if (__builtin_sub_overflow(ticks_, span.Ticks(), &difference) || difference < 0 || difference > MaxTicks) {
    ThrowUnrepresentable();
  }
  return DateTime(difference, kind_);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return TimeZoneInfo::Local().ConvertTimeFromUtc(*this);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return TimeZoneInfo::Local().ConvertTimeToUtc(*this);
}

// The fraction is the tick count within the second, padded to seven digits: 5 ms is 50000 ticks
// and prints as .0050000.
std::string DateTime::ToString() const {
  const CivilDate date = Civil();
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", date.year, date.month, date.day, Hour(),
                                 Minute(), Second(), ticks_ % TimeSpan::TicksPerSecond);
  if (kind_ == DateTimeKind::Utc) return text + "Z";
  if (kind_ == DateTimeKind::Unspecified) return text;
  // The offset is looked up for this reading, not for the present moment, so it can differ between
  // summer and winter dates.
  const std::int64_t offsetMinutes = TimeZoneInfo::Local().GetUtcOffset(*this).Ticks() / TimeSpan::TicksPerMinute;
  // The sign is split off so that it prints once: -210 minutes becomes "-03:30", and -30 keeps its
  // sign although its hours are 0.
  const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  return text + fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

}  // namespace Vevidu::Common
