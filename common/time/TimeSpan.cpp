/*
 * Builds, combines and prints time spans held as a signed 64-bit tick count. Floating-point input
 * goes through one checked rounding step, and integer sums use overflow-checking builtins, so a
 * result that does not fit throws instead of wrapping. The most negative count has no positive
 * counterpart and is handled apart wherever the sign is dropped or flipped.
 */
#include "common/time/TimeSpan.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "common/Exceptions.h"

namespace Vevidu::Common {
namespace {

constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";

std::int64_t TicksFromDouble(double ticks) {
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0) throw OverflowException(kOverflow);
  // Halves round away from zero: 2.5 ticks become 3, and -2.5 become -3.
  return static_cast<std::int64_t>(std::llround(ticks));
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  // int64 cannot overflow here: every int component scaled to milliseconds stays below 2^63 / 10^4.
  const std::int64_t totalMilliseconds =
      ((static_cast<std::int64_t>(days) * 24 * 3600 + static_cast<std::int64_t>(hours) * 3600 +
        static_cast<std::int64_t>(minutes) * 60 + seconds) *
       1000) +
      milliseconds;
  // Tested in milliseconds, before the scaling that could overflow: 10,675,199 days pass and
  // 10,675,200 throw.
  if (totalMilliseconds > INT64_MAX / TicksPerMillisecond || totalMilliseconds < INT64_MIN / TicksPerMillisecond) {
    throw ArgumentOutOfRangeException("TimeSpan overflowed because the duration is too long.");
  }
  ticks_ = totalMilliseconds * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromScaled(double value, double ticksPerUnit) {
  // Tested before scaling so that NaN is reported as a bad argument; TicksFromDouble would call it
  // an overflow.
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  return TimeSpan(TicksFromDouble(value * ticksPerUnit));
}

TimeSpan TimeSpan::FromDays(double value) { return FromScaled(value, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double value) { return FromScaled(value, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromScaled(value, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromScaled(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromScaled(value, TicksPerMillisecond); }

TimeSpan TimeSpan::Duration() const {
  // INT64_MIN is one further from zero than INT64_MAX, so negating it would overflow.
  if (ticks_ == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue.");
  return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a TimeSpan is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) throw OverflowException(kOverflow);
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) throw OverflowException(kOverflow);
  return TimeSpan(difference);
}

TimeSpan TimeSpan::operator*(double factor) const {
  if (std::isnan(factor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // The ticks pass through double, which is exact only up to 2^53, about 28 years; longer spans
  // may lose their last ticks even with a factor of 1.
  return TimeSpan(TicksFromDouble(static_cast<double>(ticks_) * factor));
}

TimeSpan TimeSpan::operator/(double divisor) const {
  if (std::isnan(divisor)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // A zero divisor ends in an overflow error: a non-zero span gives infinity and a zero span gives
  // NaN, and TicksFromDouble refuses both.
  return TimeSpan(TicksFromDouble(static_cast<double>(ticks_) / divisor));
}

std::string TimeSpan::ToString() const {
  // Work on the magnitude in unsigned form so that the most negative span prints too.
  const bool negative = ticks_ < 0;
  // Adding 1 before negating keeps INT64_MIN in range: it becomes INT64_MAX, and the 1 is put back
  // in unsigned form to give 2^63.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(ticks_ + 1)) + 1 : static_cast<std::uint64_t>(ticks_);
  const std::uint64_t days = magnitude / TicksPerDay;
  const std::uint64_t rest = magnitude % TicksPerDay;
  std::string text = negative ? "-" : "";
  // Days appear only when there are some: 26 hours print as "1.02:00:00", 2 hours as "02:00:00".
  if (days > 0) text += fmt::format("{}.", days);
  text += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
  // Padded to seven places so the digits keep their value: 5 ms is 50,000 ticks and prints as
  // ".0050000".
  if (rest % TicksPerSecond != 0) text += fmt::format(".{:07}", rest % TicksPerSecond);
  return text;
}

}  // namespace Vevidu::Common
