#include "common/Json.h"

#include <cstdint>
#include <limits>
#include <string>

namespace Vevidu::Common {

namespace {

// Refuses nesting past the bound; the parser keeps non-negative integers
// unsigned, and the tree has one integer kind.
bool BoundAndSign(int depth, JsonValue::parse_event_t event, JsonValue& value) {
  using Event = JsonValue::parse_event_t;
  if ((event == Event::object_start || event == Event::array_start) && depth >= Json::MaxDepth) {
    throw JsonValue::parse_error::create(
        101, 0, "JSON text nests deeper than " + std::to_string(Json::MaxDepth) + " dictionaries and lists", nullptr);
  }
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

JsonValue Json::Deserialize(std::string_view text) { return JsonValue::parse(text, BoundAndSign); }

}  // namespace Vevidu::Common
