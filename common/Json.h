#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Vevidu::Common {

// A value of the plain JSON tree: a dictionary of text to value (members in
// their order), a list, text, a 64-bit integer, a double, a boolean or null.
using JsonValue = nlohmann::ordered_json;

// The JSON reader of plain dictionaries and lists.
class Json {
 public:
  // Numbers without a decimal point or exponent become 64-bit integers (a
  // magnitude beyond 64 bits becomes a double), all others doubles; a repeated
  // member keeps its first place and its last value. Malformed text throws
  // JsonValue::parse_error.
  static JsonValue Deserialize(std::string_view text);
};

}  // namespace Vevidu::Common
