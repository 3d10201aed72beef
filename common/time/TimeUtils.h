#pragma once

#include "common/time/DateTime.h"

namespace Vevidu::Common {

// Calendar questions of the game's day and week boundaries.
class TimeUtils {
 public:
  // The device's UTC time less a fixed 7 hours (no seasonal change), still of kind UTC.
  DateTime GetPacificDate() const;

  // Whole days from start to end, truncated toward zero; negative when end is earlier.
  static int GetDaysSince(DateTime startDate, DateTime endDate);
  // Midnight of the nearest `day` reached by stepping `dayOffset` days from
  // `currentTime`, keeping its kind. An offset below 1 counts `currentTime`'s
  // own day when it is `day`; otherwise an offset of 0 is an argument error
  // "Zero is an invalid dayOffset", and so is a multiple of 7, which can never
  // reach another weekday.
  static DateTime GetInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day, int dayOffset);
  // Never today: the following `day`.
  static DateTime GetNextInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day);
  // Today when it is `day`. With the next instance it brackets `currentTime` in one week.
  static DateTime GetPreviousInstanceOfDayOfWeek(DateTime currentTime, DayOfWeek day);
  static DateTime GetStartOfDay(DateTime currentTime);
};

}  // namespace Vevidu::Common
