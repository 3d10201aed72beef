/*
 * Builds a wall-clock reading from a content date's fields and turns it into a UTC instant.
 */
#include "schema/game/templates/DateInstant.h"

#include "common/time/TimeZoneInfo.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

DateTime ToUtcInstant(const Date& date) {
  const DateTime reading(date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second());
  return WallClockToUtc(reading, date.type() == DateType_Local);
}

DateTime WallClockToUtc(DateTime wallClock, bool local) {
  // Both branches replace the reading's own kind, so `local` alone decides whether the time zone
  // applies.
  if (!local) return DateTime::SpecifyKind(wallClock, DateTimeKind::Utc);
  return Vevidu::Common::TimeZoneInfo::Local().ConvertTimeToUtc(DateTime::SpecifyKind(wallClock, DateTimeKind::Local));
}

}  // namespace game
