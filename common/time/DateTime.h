#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <ostream>
#include <string>

#include "common/time/TimeSpan.h"

namespace Vevidu::Common {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar reading in 100-nanosecond ticks since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, up to 9999-12-31 23:59:59.9999999, with a kind
// that says whether it is UTC, device local time or unspecified.
// Arithmetic works on the reading alone and keeps the kind (adding a day to a
// local time gives the same wall-clock time on the next day, across a
// daylight-saving change too); comparisons look at the ticks only. Results
// outside the range are argument-out-of-range errors.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) ThrowTicksOutOfRange();
  }
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

  // The device's clock (the engine clock's UTC source, which tests replace).
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();
  static DateTime FromUtcTimePoint(std::chrono::system_clock::time_point time);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static constexpr DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  ::Vevidu::Common::DayOfWeek DayOfWeek() const;
  int DayOfYear() const;
  // Midnight at the start of the same day, same kind.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddTicks(std::int64_t ticks) const;
  // Fractional amounts are rounded to the nearest tick.
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  // The day is clamped to the end of the new month (31 January + 1 month is 28 or 29 February).
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;
  TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime Subtract(TimeSpan span) const;

  // A local reading stays as it is; UTC and unspecified are taken as UTC.
  DateTime ToLocalTime() const;
  // A UTC reading stays as it is; local and unspecified are taken as local.
  DateTime ToUniversalTime() const;

  // ISO 8601 round-trip form: "2024-03-01T10:00:00.0000000", then "Z" for UTC
  // or the local offset ("+01:00") for local time.
  std::string ToString() const;

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const { return Subtract(span); }
  TimeSpan operator-(DateTime other) const { return Subtract(other); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

  constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  struct CivilDate {
    int year;
    unsigned month;
    unsigned day;
  };
  [[noreturn]] static void ThrowTicksOutOfRange();
  CivilDate Civil() const;
  DateTime AddScaled(double value, std::int64_t ticksPerUnit) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline std::ostream& operator<<(std::ostream& out, const DateTime& value) { return out << value.ToString(); }

}  // namespace Vevidu::Common
