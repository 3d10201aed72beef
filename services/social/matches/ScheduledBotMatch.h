#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// A bot match that the social service has scheduled for the player.
struct ScheduledBotMatch {
  // The bot's player id.
  std::int64_t OpponentId = 0;
  std::string UniqueId;
  // Unix seconds at which the match is due.
  std::int64_t FiresOn = 0;

  // None, with an error line, when the id is empty or either number is
  // missing or negative.
  static std::optional<ScheduledBotMatch> Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
