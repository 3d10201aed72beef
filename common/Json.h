#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/IndexedOrderedMap.h"

namespace Vevidu::Common {

// A value of the plain JSON tree: a dictionary of text to value (members in
// their order, found by hash), a list, text, a 64-bit integer, a double, a
// boolean or null.
using JsonValue = nlohmann::basic_json<IndexedOrderedMap>;

// The JSON reader of plain dictionaries and lists.
class Json {
 public:
  // Numbers without a decimal point or exponent become 64-bit integers (a
  // magnitude beyond 64 bits becomes a double), all others doubles; a repeated
  // member keeps its first place and its last value. Malformed text throws
  // JsonValue::parse_error, and so does text nested deeper than MaxDepth
  // (copying, printing and walking a tree recurse once per level).
  static JsonValue Deserialize(std::string_view text);

  // Dictionaries and lists open at once; the content and replies we read nest a handful.
  static constexpr int MaxDepth = 512;
};

}  // namespace Vevidu::Common
