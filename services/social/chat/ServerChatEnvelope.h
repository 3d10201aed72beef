#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/social/chat/ChatSocketMessages.h"

namespace Vevidu::Services::Social {

// One frame from the chat socket: which request it answers (empty for a
// push), its message type and the message's JSON text.
class ServerChatEnvelope {
 public:
  std::string RequestId;
  std::string MessageType;
  std::int64_t SentOn = 0;
  std::string RawPayload;

  // False, after its log line, when the text is not a JSON object.
  bool Parse(std::string_view text);
  // The message its type names, read from the payload; none for an unknown
  // type or a payload that is not that message's.
  std::shared_ptr<BaseChatSocketMessage> ParseMessage() const;
};

}  // namespace Vevidu::Services::Social
