#pragma once

#include "common/time/DateTime.h"
#include "game/templates/content_dates.pb.h"

namespace game {

// The instant a content date stands for, as a UTC reading: its calendar date
// and time of day read in UTC, or in the device's time zone for
// DateType_Local. A date that does not exist (a zero month, 31 April, 29
// February of a common year) throws Common::ArgumentOutOfRangeException.
Vevidu::Common::DateTime ToUtcInstant(const Date& date);

// A wall-clock reading (its kind ignored) as a UTC instant: read in the
// device's time zone when `local`, else in UTC.
Vevidu::Common::DateTime WallClockToUtc(Vevidu::Common::DateTime wallClock, bool local);

}  // namespace game
