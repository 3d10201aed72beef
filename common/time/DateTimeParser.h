#pragma once

#include <optional>
#include <string_view>

#include "common/time/DateTime.h"

namespace Vevidu::Common {

// Reads date-time texts in the ISO 8601 forms that services and files use:
// "2024-03-01", "2024-03-01T10:00", "2024-03-01 10:00:00.1234567", each with
// an optional "Z" or offset ("+01:00", "-0800", "+01"). A text with a zone
// gives the instant in UTC (kind UTC); one without keeps its reading (kind
// unspecified). Surrounding white space is ignored.
class DateTimeParser {
 public:
  // Nothing for a text of another form or a date that does not exist.
  static std::optional<DateTime> TryParse(std::string_view text);
};

}  // namespace Vevidu::Common
