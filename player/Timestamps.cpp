/*
 * Converts between date-times counted in 100-nanosecond ticks and protobuf timestamps in UTC.
 */
#include "player/Timestamps.h"

#include <stdexcept>

namespace Vevidu::Game {

namespace {

constexpr std::int64_t kTicksPerSecond = Common::TimeSpan::TicksPerSecond;

}  // namespace

google::protobuf::Timestamp ToTimestamp(Common::DateTime time) {
  // Only local times are shifted; the ticks of other kinds are taken as UTC.
  if (time.Kind() == Common::DateTimeKind::Local) time = time.ToUniversalTime();
  const std::int64_t sinceEpoch = time.Ticks() - Common::DateTime::UnixEpochTicks;
  std::int64_t seconds = sinceEpoch / kTicksPerSecond;
  std::int64_t ticks = sinceEpoch % kTicksPerSecond;
  // Division rounds toward zero, but nanos must not be negative. One tick before the epoch gives 0
  // and -1, which becomes -1 second and 9,999,999 ticks.
  if (ticks < 0) {
    --seconds;
    ticks += kTicksPerSecond;
  }
  google::protobuf::Timestamp timestamp;
  timestamp.set_seconds(seconds);
  timestamp.set_nanos(static_cast<std::int32_t>(ticks * 100));
  return timestamp;
}

Common::DateTime ToDateTime(const google::protobuf::Timestamp& timestamp) {
  // Seconds of 0001-01-01 and 9999-12-31 23:59:59 relative to the epoch: the
  // range checked before multiplying, so that the product cannot overflow.
  constexpr std::int64_t kFirstSecond = -62'135'596'800;
  constexpr std::int64_t kLastSecond = 253'402'300'799;
  if (timestamp.seconds() < kFirstSecond || timestamp.seconds() > kLastSecond) {
    throw std::out_of_range("The timestamp lies outside the date-time range.");
  }
  // Nanoseconds below one tick are dropped: 250 becomes 2 ticks.
  return Common::DateTime(Common::DateTime::UnixEpochTicks + timestamp.seconds() * kTicksPerSecond + timestamp.nanos() / 100,
                          Common::DateTimeKind::Utc);
}

}  // namespace Vevidu::Game
