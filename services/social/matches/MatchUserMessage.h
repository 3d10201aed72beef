#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// One chat line of a match, as the match object's "ChatMessages" carry it.
struct MatchUserMessage {
  // The sender's player id.
  std::int64_t SentBy = 0;
  std::string Body;
  // Unix seconds.
  std::int64_t SentOn = 0;

  // Every object gives a record; missing keys keep their defaults.
  static MatchUserMessage Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
