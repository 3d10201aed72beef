#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Vevidu::Tools::LocalServices {

// Fields of a request body: a key that is missing or of another type reads
// as empty, so a malformed request is refused by the checks, never by a throw.
inline std::string TextOf(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

inline std::optional<std::int64_t> IntOf(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) return std::nullopt;
  return found->get<std::int64_t>();
}

inline std::int64_t IntOr(const nlohmann::ordered_json& object, const char* key, std::int64_t fallback = 0) {
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

// The reply of a refused action.
inline nlohmann::ordered_json Refused(std::int32_t code) {
  return nlohmann::ordered_json{{"Successful", false}, {"ErrorCode", code}};
}

}  // namespace Vevidu::Tools::LocalServices
