/*
 * Keeps one chat connection going from three kinds of event: socket callbacks, a per-frame update
 * and request timers. Outgoing commands pass through PostCommand, which writes them or holds them
 * until OnOpen flushes the queue. A request leaves a promise in a map under its id, and either
 * OnMessage or a timer completes it. Reconnecting replaces the socket instead of reopening it.
 * Frame updates, timers and socket callbacks that use the client check a lifetime token first.
 */
#include "services/social/chat/ChatClient.h"

#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Logger.h"
#include "services/social/chat/ServerChatEnvelope.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ChatClient"); }

// Destroys a socket at a later task pump, outside the callback that let it go.
void Retire(std::unique_ptr<IChatSocket> socket) {
  if (!socket) return;
  std::shared_ptr<IChatSocket> retired(std::move(socket));
  Engine::Dispatcher::Main().RunAt(Engine::Clock::Main().RealtimeSinceStartupPrecise(), [retired] {});
}

}  // namespace

// Both times start at the lowest float, so the first ping and the first reconnect are due whatever
// the clock reads. The socket is only built here; Connect opens it, or the first Update does if
// nobody has called Connect.
ChatClient::ChatClient(std::string url, IChatClientOwner& owner, ChatSocketFactory makeSocket)
    : url_(std::move(url)),
      owner_(owner),
      makeSocket_(std::move(makeSocket)),
      lastPingSent_(std::numeric_limits<float>::lowest()),
      lastConnectionAttempt_(std::numeric_limits<float>::lowest()) {
  BuildSocket();
  ScheduleUpdate();
}

ChatClient::~ChatClient() {
  // Comes first so that a callback fired by the close below finds the client ended and returns.
  lifetime_.End();
  if (!underlyingSocket_) return;
  underlyingSocket_->SetCallbacks({});
  const auto state = underlyingSocket_->GetState();
  if (state == IChatSocket::State::Connecting || state == IChatSocket::State::Open) {
    Common::TaskExtensions::WrapErrors(underlyingSocket_->Close());
  }
  // Let go now, not at a later frame: a game that quits with its client gone
  // runs no more frames, and a socket left for the exit would end its network
  // thread after the TLS library has been torn down, leaking that thread's state.
  underlyingSocket_.reset();
}

double ChatClient::Now() { return Engine::Clock::Main().RealtimeSinceStartupPrecise(); }

void ChatClient::BuildSocket() {
  Retire(std::move(underlyingSocket_));
  underlyingSocket_ = makeSocket_(url_);
  const auto alive = lifetime_.Watch();
  underlyingSocket_->SetCallbacks({
      .Open =
          [this, alive] {
            if (alive) OnOpen();
          },
      .Message =
          [this, alive](std::string_view text) {
            if (alive) OnMessage(text);
          },
      .Error = [](std::string_view) {},
      .Close =
          [this, alive](int) {
            if (alive) OnClose();
          },
  });
}

void ChatClient::ScheduleUpdate() {
  const auto alive = lifetime_.Watch();
  Engine::Dispatcher::Main().RunNextFrame([this, alive] {
    if (!alive) return;
    Update();
    ScheduleUpdate();
  });
}

Engine::Task<bool> ChatClient::Connect() {
  // Stays set until the connection ends, not just until it opens, and keeps Update from replacing
  // a socket whose task is still running.
  isConnecting_ = true;
  const auto alive = lifetime_.Watch();
  Engine::Task<void> connection = underlyingSocket_ ? underlyingSocket_->Connect() : Engine::CompletedTask();
  co_await connection;
  if (alive) isConnecting_ = false;
  co_return true;
}

void ChatClient::Update() {
  const double now = Now();
  if (underlyingSocket_ && underlyingSocket_->GetState() == IChatSocket::State::Open) {
    // The interval runs from send to send: a ping sent at 100 s makes the next due at 190 s,
    // provided the first is no longer in flight.
    if (!isPingActive_ && now - lastPingSent_ >= PingFrequencySeconds) Common::TaskExtensions::WrapErrors(Ping());
    return;
  }
  if (isConnecting_) return;
  if (now - lastConnectionAttempt_ > ReconnectFrequencySeconds) {
    // Stamped before the attempt, so a refused one also waits: after a try at 50 s, the next comes
    // once the clock passes 60 s. A direct call to Connect leaves this time alone, so the first
    // retry after a drop can start on the next frame.
    lastConnectionAttempt_ = now;
    BuildSocket();
    Common::TaskExtensions::WrapErrors(Connect());
  }
}

void ChatClient::OnOpen() {
  isConnected_ = true;
  owner_.OnConnected();
  // Written after the joins that the owner has just sent.
  std::deque<std::shared_ptr<BaseChatCommand>> queued;
  // The queue is emptied before sending because PostCommand appends to it again if the socket
  // stops being open midway; the rest then goes back in its old order.
  queued.swap(queuedChatCommands_);
  for (auto& command : queued) PostCommand(std::move(command));
}

void ChatClient::OnClose() {
  isConnected_ = false;
  // This runs inside the socket's own callback, so the socket is handed on instead of destroyed
  // here. Requests still waiting stay in the map and end by a reply or by their own timers.
  Retire(std::move(underlyingSocket_));
  owner_.OnDisconnected();
}

void ChatClient::OnMessage(std::string_view text) {
  try {
    ServerChatEnvelope envelope;
    if (!envelope.Parse(text)) return;
    auto message = envelope.ParseMessage();
    if (!message) return;
    if (!envelope.RequestId.empty()) {
      if (const auto pending = pendingRequests_.find(envelope.RequestId); pending != pendingRequests_.end()) {
        // Copied because completing the promise may resume PostRequest, which erases this map
        // entry.
        Engine::Promise<std::shared_ptr<BaseChatSocketMessage>> reply = pending->second;
        reply.TrySetResult(message);
      }
    }
    owner_.OnMessageReceived(message);
  } catch (const std::exception&) {
    // A frame that fails anywhere is dropped whole.
  }
}

void ChatClient::Write(BaseChatCommand& command) {
  command.SentOn = Engine::Clock::Main().UtcNow();
  Common::TaskExtensions::WrapErrors(underlyingSocket_->SendText(command.Serialize()));
}

void ChatClient::PostCommand(std::shared_ptr<BaseChatCommand> command) {
  if (underlyingSocket_ && underlyingSocket_->GetState() == IChatSocket::State::Open) {
    Write(*command);
    return;
  }
  queuedChatCommands_.push_back(std::move(command));
  if (queuedChatCommands_.size() > MaxQueuedCommands) {
    Log().Warn("The chat send queue is full: dropped its oldest command, a " +
               queuedChatCommands_.front()->CommandType());
    queuedChatCommands_.pop_front();
  }
}

Engine::Task<std::shared_ptr<BaseChatSocketMessage>> ChatClient::PostRequest(std::shared_ptr<BaseChatCommand> command) {
  const std::string requestId = command->RequestId;
  Engine::Task<std::shared_ptr<BaseChatSocketMessage>> replied;
  {
    // Only the map holds the completion, so a client that goes drops this flow with it.
    Engine::Promise<std::shared_ptr<BaseChatSocketMessage>> reply;
    replied = reply.GetTask();
    pendingRequests_.insert_or_assign(requestId, reply);
  }
  // Measured from the posting, so time in the queue counts too: a 10 s time-out posted at 100 s
  // ends at 110 s even if nothing was sent. The command itself stays queued.
  const double due = Now() + command->TimeoutSeconds();
  PostCommand(std::move(command));
  const auto alive = lifetime_.Watch();
  Engine::Dispatcher::Main().RunAt(due, [this, alive, requestId] {
    if (!alive) return;
    const auto pending = pendingRequests_.find(requestId);
    // A reply does not cancel the timer; it finds the entry gone and does nothing.
    if (pending == pendingRequests_.end()) return;
    Engine::Promise<std::shared_ptr<BaseChatSocketMessage>> waiting = pending->second;
    waiting.TrySetResult(nullptr);
  });
  std::shared_ptr<BaseChatSocketMessage> message = co_await replied;
  pendingRequests_.erase(requestId);
  if (!message) {
    message = std::make_shared<BaseChatSocketMessage>();
    message->TimedOut = true;
  }
  co_return message;
}

Engine::Task<std::chrono::system_clock::duration> ChatClient::Ping() {
  lastPingSent_ = Now();
  isPingActive_ = true;
  const auto started = Engine::Clock::Main().UtcNow();
  Engine::Task<std::shared_ptr<BaseChatSocketMessage>> request = PostRequest(std::make_shared<PingChatCommand>());
  std::shared_ptr<BaseChatSocketMessage> reply = co_await request;
  isPingActive_ = false;
  const auto duration = Engine::Clock::Main().UtcNow() - started;
  // A timed-out ping still returns a duration, which is then the length of the wait, but reports
  // nothing to the owner.
  if (!reply->TimedOut) {
    if (const auto pong = std::dynamic_pointer_cast<PongChatMessage>(reply)) owner_.ProcessPongReply(*pong, duration);
  }
  co_return duration;
}

std::string ChatClient::SocketStatus() const {
  if (!underlyingSocket_) return "Disconnected";
  switch (underlyingSocket_->GetState()) {
    case IChatSocket::State::Connecting: return "Connecting";
    case IChatSocket::State::Open: return "Open";
    case IChatSocket::State::Closing: return "Closing";
    case IChatSocket::State::Closed: return "Closed";
  }
  return "Closed";
}

}  // namespace Vevidu::Services::Social
