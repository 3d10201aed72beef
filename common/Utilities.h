#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/IJsonConverter.h"
#include "common/Json.h"

namespace Vevidu::Game::Utils {

// JSON text tools over the plain tree, and a bare line splitter.
class Utilities {
 public:
  // Parses text whose root is an object into the plain tree. Every number
  // becomes a double, integral ones too, so read them with SafeGetFloat.
  // Malformed text throws JsonValue::parse_error; another root kind throws
  // std::invalid_argument.
  static Common::JsonValue ParseJson(std::string_view text);

  // Indented text of a plain value: `tab` is one level, `tabs` the
  // indentation already in force; line feeds only. Texts are quoted with no
  // escaping at all, so the result is JSON only for texts that need none.
  static std::string ConvertToJsonString(const Common::JsonValue& data, std::string_view tab = "\t",
                                         std::string_view tabs = "");
  static std::string ConvertToJsonString(const IJsonConverter& data, std::string_view tab = "\t",
                                         std::string_view tabs = "");

  // One array of fields per line, split at every "\n" and every `delimiter`,
  // empty pieces kept; no quoting, escaping or trimming.
  static std::vector<std::vector<std::string>> ParseCSVFile(std::string_view fileContents, char delimiter);

 private:
  static Common::JsonValue ParseJsonObject(const Common::JsonValue& node);
  static Common::JsonValue ParseJsonArray(const Common::JsonValue& node);
  static Common::JsonValue ParseJsonNode(const Common::JsonValue& node);
};

}  // namespace Vevidu::Game::Utils
