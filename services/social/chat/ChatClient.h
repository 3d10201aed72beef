#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "services/social/chat/ChatCommands.h"
#include "services/social/chat/ChatSocketMessages.h"
#include "services/social/chat/IChatClientOwner.h"
#include "services/social/chat/IChatSocket.h"

namespace Vevidu::Services::Social {

// The one connection to the chat service. Sends commands while the socket is
// open and queues them otherwise, answers requests by request id or by a
// time-out, pings at a fixed cadence and reconnects by itself after a drop,
// for as long as it lives. Updated once a frame on the main thread.
class ChatClient {
 public:
  static constexpr double PingFrequencySeconds = 90;
  static constexpr double ReconnectFrequencySeconds = 10;
  // Commands posted during a long disconnection: the oldest go first.
  static constexpr std::size_t MaxQueuedCommands = 256;

  ChatClient(std::string url, IChatClientOwner& owner, ChatSocketFactory makeSocket);
  // Closes an open or opening socket; nothing more reaches the owner.
  ~ChatClient();
  ChatClient(const ChatClient&) = delete;
  ChatClient& operator=(const ChatClient&) = delete;

  // Runs the current socket's connection; completes (true) when it has ended.
  Engine::Task<bool> Connect();
  // Sends at once while open, else queues; no answer is awaited.
  void PostCommand(std::shared_ptr<BaseChatCommand> command);
  // The reply with the command's request id, or a bare message with
  // `TimedOut` once the command's time-out has passed without one.
  Engine::Task<std::shared_ptr<BaseChatSocketMessage>> PostRequest(std::shared_ptr<BaseChatCommand> command);
  // The measured round trip.
  Engine::Task<std::chrono::system_clock::duration> Ping();

  // "Disconnected" without a socket, else "Connecting", "Open", "Closing" or "Closed".
  std::string SocketStatus() const;
  bool IsConnected() const { return isConnected_; }
  const std::string& URL() const { return url_; }
  std::size_t QueuedCommandCount() const { return queuedChatCommands_.size(); }

  // The per-frame step: a ping when one is due on an open socket, else a new
  // connection attempt when none runs and the last began long enough ago.
  void Update();

 private:
  void BuildSocket();
  void ScheduleUpdate();
  void OnOpen();
  void OnClose();
  void OnMessage(std::string_view text);
  void Write(BaseChatCommand& command);
  static double Now();

  std::string url_;
  IChatClientOwner& owner_;
  ChatSocketFactory makeSocket_;
  std::unique_ptr<IChatSocket> underlyingSocket_;
  bool isConnected_ = false;
  std::map<std::string, Engine::Promise<std::shared_ptr<BaseChatSocketMessage>>> pendingRequests_;
  std::deque<std::shared_ptr<BaseChatCommand>> queuedChatCommands_;
  bool isPingActive_ = false;
  bool isConnecting_ = false;
  double lastPingSent_;
  double lastConnectionAttempt_;
  // Expires with the client, so callbacks and timers that come later do nothing.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Services::Social
