#pragma once

#include <cstdint>

namespace Vevidu::Services::Social {

// A bot match that the social service has scheduled for the player.
struct ScheduledBotMatch {
  // The bot's player id.
  std::int64_t OpponentId = 0;
};

}  // namespace Vevidu::Services::Social
