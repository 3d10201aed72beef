/*
 * Answers day and week questions by stepping DateTime values in whole days and cutting the result
 * to midnight. The next and previous lookups share one weekday search, and the sign of their step
 * decides whether the current day may be the answer. No state is kept.
 */
#include "common/time/TimeUtils.h"

#include "common/Exceptions.h"

namespace Vevidu::Common {

DateTime TimeUtils::GetPacificDate() const { return DateTime::UtcNow().AddSeconds(-25200); }

int TimeUtils::GetDaysSince(DateTime startDate, DateTime endDate) { return (endDate - startDate).Days(); }

DateTime TimeUtils::GetInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day, int dayOffset) {
  if (dayOffset < 1 && currentTime.DayOfWeek() == day) return currentTime.Date();
  if (dayOffset == 0) throw ArgumentException("Zero is an invalid dayOffset", "dayOffset");
  // Stepping by whole weeks keeps the weekday, so the search could never end.
  if (dayOffset % 7 == 0)
    throw ArgumentException("A dayOffset of whole weeks never reaches another weekday", "dayOffset");
  DateTime found = currentTime;
  do {
    // Seven is prime, so any other step meets each weekday within seven rounds: from a Monday,
    // steps of 2 reach Tuesday on the fourth.
    found = found.AddDays(dayOffset);
  } while (found.DayOfWeek() != day);
  return found.Date();
}

DateTime TimeUtils::GetNextInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day) {
  return GetInstanceOfDayOfWeek(currentTime, day, 1);
}

DateTime TimeUtils::GetPreviousInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day) {
  return GetInstanceOfDayOfWeek(currentTime, day, -1);
}

DateTime TimeUtils::GetStartOfDay(DateTime currentTime) { return currentTime.Date(); }

}  // namespace Vevidu::Common
