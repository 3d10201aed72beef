/*
 * Converts between protobuf timestamps and date-times by way of 100-ns ticks since 1970.
 * FromUnixSeconds passes through DateTime on purpose of range: a value outside the calendar fails
 * there before a record is made.
 */
#include "schema/game/Timestamp.h"

#include "common/DateTimeExtensions.h"
#include "common/TimeSpan.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeExtensions;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeSpan;

namespace {

constexpr std::int64_t NanosPerTick = 100;

}  // namespace

DateTime ToDateTime(const google::protobuf::Timestamp& timestamp) {
  return DateTimeExtensions::FromUnixTime(timestamp.seconds()).AddTicks(timestamp.nanos() / NanosPerTick);
}

google::protobuf::Timestamp ToTimestamp(DateTime dateTime) {
  // Local ticks count the local clock, so subtracting the UTC epoch from them directly would shift
  // the instant by the zone's offset.
  if (dateTime.Kind() == DateTimeKind::Local) dateTime = dateTime.ToUniversalTime();
  const std::int64_t sinceEpoch = dateTime.Ticks() - DateTime::UnixEpochTicks;
  // Floor division: instants before 1970 keep non-negative nanoseconds.
  std::int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
  std::int64_t remainder = sinceEpoch % TimeSpan::TicksPerSecond;
  // Half a second before 1970 is -5,000,000 ticks, which divides to 0 seconds with remainder
  // -5,000,000; this makes it -1 second and 5,000,000 ticks.
  if (remainder < 0) {
    --seconds;
    remainder += TimeSpan::TicksPerSecond;
  }
  google::protobuf::Timestamp timestamp;
  timestamp.set_seconds(seconds);
  timestamp.set_nanos(static_cast<std::int32_t>(remainder * NanosPerTick));
  return timestamp;
}

google::protobuf::Timestamp FromUnixSeconds(std::int64_t seconds) {
  return ToTimestamp(DateTimeExtensions::FromUnixTime(seconds));
}

}  // namespace game
