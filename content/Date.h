#pragma once

#include "common/time/DateTime.h"
#include "game/templates/content_dates.pb.h"

namespace game {

// The record's fields as they stand, as a date-time of kind UTC for
// DateType_Utc, local for DateType_Local and unspecified for any other value;
// no time-zone conversion. Fields that form no valid date and time (a zero
// month or day, 31 April, an hour of 24) throw Common::ArgumentOutOfRangeException.
Vevidu::Common::DateTime ToDateTime(const Date& date);

// A record of the six fields of `dt` exactly as it holds them, whatever its kind.
Date FromDateTime(const Vevidu::Common::DateTime& dt, DateType type);

// Each flagged field that is 0 becomes that component of the current game
// time: UTC for DateType_Utc, local time otherwise, read afresh per field.
void ConvertZerosToNow(Date& date, bool year, bool month, bool day, bool hour, bool minute, bool second);

// The record's date-time is at or before the current game time (UTC for
// DateType_Utc, local otherwise), comparing wall-clock readings.
bool IsPast(const Date& date);
bool IsFuture(const Date& date);

}  // namespace game
