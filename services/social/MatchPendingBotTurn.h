#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Services::Social {

// The bot's next turn of a social match, as the client prepares it before
// handing it to the service.
struct MatchPendingBotTurn {
  // Seconds until the bot's turn is played.
  std::int32_t TurnDelay = 0;
  // A chat line the bot sends with the turn; empty for none.
  std::string BotChatMessagePendingText;
  // Seconds until the chat line is sent.
  std::int32_t BotChatMessageDelay = 0;
};

}  // namespace Vevidu::Services::Social
