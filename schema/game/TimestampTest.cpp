/*
 * Pins down the conversions between timestamps and date-times: tick precision, instants before
 * 1970, the unset record, local readings and the calendar's limits.
 */
#include "schema/game/Timestamp.h"

#include <gtest/gtest.h>

#include "common/Exceptions.h"
#include "common/TimeZoneInfo.h"

namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
using Vevidu::Common::TimeZoneInfo;

TEST(TimestampTest, InstantsTravelBothWaysToTheTick) {
  // 250 ms is 2,500,000 ticks; the 7 extra ones give 2,500,007 ticks, or 250,000,700 ns. A loss of
  // precision in either direction would break the round trip.
  const DateTime instant = DateTime(2024, 3, 1, 10, 0, 0, 250, DateTimeKind::Utc).AddTicks(7);
  const google::protobuf::Timestamp timestamp = game::ToTimestamp(instant);
  EXPECT_EQ(timestamp.seconds(), 1709287200);
  EXPECT_EQ(timestamp.nanos(), 250'000'700);
  EXPECT_EQ(game::ToDateTime(timestamp), instant);
  EXPECT_EQ(game::ToDateTime(timestamp).Kind(), DateTimeKind::Utc);
}

TEST(TimestampTest, InstantsBefore1970KeepNonNegativeNanoseconds) {
  const DateTime instant(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
  const google::protobuf::Timestamp timestamp = game::ToTimestamp(instant);
  EXPECT_EQ(timestamp.seconds(), -1);
  EXPECT_EQ(timestamp.nanos(), 500'000'000);
  EXPECT_EQ(game::ToDateTime(timestamp), instant);
}

TEST(TimestampTest, AnUnsetRecordIsTheEpoch) {
  EXPECT_EQ(game::ToDateTime(google::protobuf::Timestamp()), DateTime(1970, 1, 1, DateTimeKind::Utc));
}

TEST(TimestampTest, LocalReadingsAreStoredAsTheirUtcInstant) {
  // The local zone is set through static calls, so it is put back as soon as the conversion is
  // done. Berlin is two hours ahead of UTC in July, hence 12:00 becomes 10:00.
  TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"));
  const google::protobuf::Timestamp timestamp = game::ToTimestamp(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local));
  TimeZoneInfo::ResetLocal();
  EXPECT_EQ(game::ToDateTime(timestamp), DateTime(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc));
}

TEST(TimestampTest, UnixSecondsOutsideTheCalendarAreRefused) {
  EXPECT_EQ(game::FromUnixSeconds(86400).seconds(), 86400);
  // This is the first second of the year 10000, one past the last second a date-time can hold.
  EXPECT_THROW(game::FromUnixSeconds(253402300800), Vevidu::Common::ArgumentOutOfRangeException);
  EXPECT_THROW(game::FromUnixSeconds(INT64_MIN), Vevidu::Common::ArgumentOutOfRangeException);
}

}  // namespace
