#include "common/Json.h"

#include <cstdint>
#include <limits>

namespace Vevidu::Common {

namespace {

// The parser keeps non-negative integers unsigned; the tree has one integer kind.
bool ToSignedInteger(int, JsonValue::parse_event_t event, JsonValue& value) {
  if (event == JsonValue::parse_event_t::value && value.type() == JsonValue::value_t::number_unsigned) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      value = static_cast<std::int64_t>(number);
    } else {
      value = static_cast<double>(number);
    }
  }
  return true;
}

}  // namespace

JsonValue Json::Deserialize(std::string_view text) { return JsonValue::parse(text, ToSignedInteger); }

}  // namespace Vevidu::Common
