#pragma once

#include <cstdint>
#include <string>

#include "common/time/DateTime.h"

namespace Vevidu::Common {

// Unix seconds and calendar keys of date-times. Calendar readings are taken as
// they stand: nothing here converts between UTC and local time.
class DateTimeExtensions {
 public:
  static constexpr DateTime UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

  // Fractional seconds from the epoch; the reading counts as UTC whatever its kind.
  static double ToUnixTime(DateTime val);
  // The epoch plus whole seconds, of kind UTC; outside the date-time range it
  // is an argument-out-of-range error.
  static DateTime FromUnixTime(std::int64_t unixTime);
  // Same year, month and day of the two readings; kinds are not compared.
  static bool AreSameDay(DateTime val, DateTime that);
  // Whole days since the epoch, truncated toward zero (late on 1969-12-31 is day 0 too).
  static std::int32_t DayIndex(DateTime val);
  // "2024_3" for March 2024: no leading zeros.
  static std::string MonthIndex(DateTime val);
};

}  // namespace Vevidu::Common
