#pragma once

#include <google/protobuf/timestamp.pb.h>

#include "common/DateTime.h"

namespace Vevidu::Game {

// Conversions between the record's timestamps and date-times, to the 100-ns
// tick. A local reading is taken to UTC first; an unspecified one counts as
// UTC. An unset timestamp reads as 1970-01-01 00:00 UTC.
google::protobuf::Timestamp ToTimestamp(Common::DateTime time);
Common::DateTime ToDateTime(const google::protobuf::Timestamp& timestamp);

}  // namespace Vevidu::Game
