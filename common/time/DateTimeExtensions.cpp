/*
 * Converts between date-times and Unix seconds through the tick count, and derives day and month
 * keys from the calendar reading. Ticks are subtracted as integers before the division, so only
 * the quotient is fractional.
 */
#include "common/time/DateTimeExtensions.h"

#include <fmt/format.h>

#include "common/Exceptions.h"

namespace Vevidu::Common {

double DateTimeExtensions::ToUnixTime(DateTime val) {
  return static_cast<double>(val.Ticks() - DateTime::UnixEpochTicks) / static_cast<double>(TimeSpan::TicksPerSecond);
}

DateTime DateTimeExtensions::FromUnixTime(std::int64_t unixTime) {
  std::int64_t ticks = 0;
  // Catches only products past 64 bits; a product that fits but lies outside the calendar, as for
  // 253402300800 seconds, is left to AddTicks to refuse.
  if (__builtin_mul_overflow(unixTime, TimeSpan::TicksPerSecond, &ticks)) {
    throw ArgumentOutOfRangeException("The added or subtracted value results in an un-representable DateTime.",
                                      "unixTime");
  }
  return UnixEpoch.AddTicks(ticks);
}

bool DateTimeExtensions::AreSameDay(DateTime val, DateTime that) { return val.Date() == that.Date(); }

std::int32_t DateTimeExtensions::DayIndex(DateTime val) { return static_cast<std::int32_t>(ToUnixTime(val) / 86400); }

std::string DateTimeExtensions::MonthIndex(DateTime val) { return fmt::format("{}_{}", val.Year(), val.Month()); }

}  // namespace Vevidu::Common
