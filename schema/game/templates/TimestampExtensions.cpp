/*
 * Converts between protobuf timestamps, counted in seconds and nanoseconds from the Unix epoch,
 * and date-times, counted in 100 ns ticks. Both directions shift by the epoch's tick count.
 */
#include "schema/game/templates/TimestampExtensions.h"

#include "common/Exceptions.h"

namespace game {
namespace {

constexpr std::int64_t kTicksPerSecond = Vevidu::Common::TimeSpan::TicksPerSecond;
constexpr std::int64_t kNanosPerTick = 100;

}  // namespace

Vevidu::Common::DateTime ToDateTime(const google::protobuf::Timestamp& timestamp) {
  constexpr std::int64_t maxSeconds =
      (Vevidu::Common::DateTime::MaxTicks - Vevidu::Common::DateTime::UnixEpochTicks) / kTicksPerSecond;
  constexpr std::int64_t minSeconds = -Vevidu::Common::DateTime::UnixEpochTicks / kTicksPerSecond;
  // Checked before the multiplication below, which could overflow 64 bits for extreme seconds.
  if (timestamp.seconds() < minSeconds || timestamp.seconds() > maxSeconds) {
    throw Vevidu::Common::ArgumentOutOfRangeException("The timestamp lies outside the date-time range.", "timestamp");
  }
  const std::int64_t ticks = Vevidu::Common::DateTime::UnixEpochTicks + timestamp.seconds() * kTicksPerSecond +
                             timestamp.nanos() / kNanosPerTick;
  return Vevidu::Common::DateTime(ticks, Vevidu::Common::DateTimeKind::Utc);
}

google::protobuf::Timestamp ToTimestamp(Vevidu::Common::DateTime dateTime) {
  const std::int64_t sinceEpoch = dateTime.Ticks() - Vevidu::Common::DateTime::UnixEpochTicks;
  // Floor division keeps the nanoseconds in 0..999 999 999 before the epoch too.
  std::int64_t seconds = sinceEpoch / kTicksPerSecond;
  std::int64_t remainder = sinceEpoch % kTicksPerSecond;
  // C++ division truncates toward zero, so half a second before the epoch, -5,000,000 ticks, first
  // gives 0 seconds and a remainder of -5,000,000. The step down makes it -1 second and 5,000,000
  // ticks, or 500,000,000 ns.
  if (remainder < 0) {
    --seconds;
    remainder += kTicksPerSecond;
  }
  google::protobuf::Timestamp timestamp;
  timestamp.set_seconds(seconds);
  timestamp.set_nanos(static_cast<std::int32_t>(remainder * kNanosPerTick));
  return timestamp;
}

}  // namespace game
