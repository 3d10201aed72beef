#pragma once

#include <google/protobuf/timestamp.pb.h>

#include "common/time/DateTime.h"

namespace game {

// The instant as a date-time of kind UTC, to the tick (100 ns); nanoseconds
// below a tick are dropped. Outside the date-time range it is an
// argument-out-of-range error.
Vevidu::Common::DateTime ToDateTime(const google::protobuf::Timestamp& timestamp);

// The reading as a UTC instant, whatever the date-time's kind: the records
// only ever hold UTC instants.
google::protobuf::Timestamp ToTimestamp(Vevidu::Common::DateTime dateTime);

}  // namespace game
