/*
 * Turns a calendar date into a UTC moment. Only the local type goes through the device's time
 * zone; every other type is read as already being UTC.
 */
#include "schema/game/DateInstant.h"

#include "common/TimeZoneInfo.h"

namespace game {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;

DateTime ToUtcInstant(const Date& date) {
  const DateTime reading(date.year(), date.month(), date.day(), date.hour(), date.minute(), date.second());
  if (date.type() != DateType_Local) return DateTime::SpecifyKind(reading, DateTimeKind::Utc);
  return Vevidu::Common::TimeZoneInfo::Local().ConvertTimeToUtc(DateTime::SpecifyKind(reading, DateTimeKind::Local));
}

}  // namespace game
