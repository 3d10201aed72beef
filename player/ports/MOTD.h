#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Json.h"

namespace Vevidu::Game {

// One message of the day as the messages manager receives it: its id and
// live date (Unix seconds) and the message itself, kept as the JSON text it
// came in, which only the messages manager reads.
struct MOTD {
  std::int64_t Id = 0;
  std::int64_t LiveDate = 0;
  std::string JsonPayload;

  // None unless "Id" and "LiveDate" are positive integers and "JsonPayload"
  // is the text of a JSON object.
  static std::optional<MOTD> Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Game
