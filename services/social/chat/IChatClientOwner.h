#pragma once

#include <chrono>
#include <memory>

#include "services/social/chat/ChatSocketMessages.h"

namespace Vevidu::Services::Social {

// What the chat client tells its owner: the socket opened or closed, each
// message it could read, and the reading of each answered ping.
class IChatClientOwner {
 public:
  virtual ~IChatClientOwner() = default;

  virtual void OnConnected() = 0;
  virtual void OnDisconnected() = 0;
  virtual void OnMessageReceived(const std::shared_ptr<BaseChatSocketMessage>& message) = 0;
  virtual void ProcessPongReply(const PongChatMessage& pong, std::chrono::system_clock::duration duration) = 0;
};

}  // namespace Vevidu::Services::Social
