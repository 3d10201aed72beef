#pragma once

#include <google/protobuf/timestamp.pb.h>

#include <cstdint>

#include "common/DateTime.h"

namespace game {

// The instant as a date-time of kind UTC, to the 100-ns tick (finer
// nanoseconds are dropped). An unset record is 1970-01-01 00:00 UTC; one
// outside the date-time range is an argument-out-of-range error.
Vevidu::Common::DateTime ToDateTime(const google::protobuf::Timestamp& timestamp);

// A local reading is taken to UTC first; an unspecified one counts as UTC.
google::protobuf::Timestamp ToTimestamp(Vevidu::Common::DateTime dateTime);

// 1970-01-01 00:00 UTC plus whole seconds. Outside the date-time range it is an
// argument-out-of-range error, so that no record gets an instant the save
// cannot write.
google::protobuf::Timestamp FromUnixSeconds(std::int64_t seconds);

}  // namespace game
