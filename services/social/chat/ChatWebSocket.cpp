/*
 * Carries chat text over one engine WebSocket and turns its signals into the callbacks of
 * IChatSocket. The callbacks and the promise of the running connect sit in `shared_`, which the
 * signal handlers hold weakly and the connect flow holds strongly. An opened connection ends in
 * the Closed handler, a failed opening in RunConnection; both report Close before they complete
 * the promise.
 */
#include "services/social/chat/ChatWebSocket.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "engine/core/Logger.h"
#include "engine/net/HttpClient.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ChatWebSocket"); }

constexpr int AbnormalClosure = 1006;

// Ends the connect flow that waits on `ended`, once.
void Finish(std::optional<Engine::Promise<void>>& ended) {
  if (!ended) return;
  // The copy keeps the promise alive if completing it resumes a caller that connects again, which
  // replaces `ended`.
  Engine::Promise<void> promise = *ended;
  promise.TrySetResult();
}

}  // namespace

ChatWebSocket::ChatWebSocket(std::string url, Engine::WebSocketSettings settings)
    : url_(std::move(url)), socket_(std::make_unique<Engine::WebSocket>()), shared_(std::make_shared<Shared>()) {
  socket_->SetSettings(std::move(settings));
  std::weak_ptr<Shared> weak = shared_;
  message_ = socket_->MessageReceived().Subscribe([weak](std::string_view text) {
    const auto shared = weak.lock();
    if (shared && shared->callbacks.Message) shared->callbacks.Message(text);
  });
  closed_ = socket_->Closed().Subscribe([weak](int code, std::string_view /*reason*/) {
    const auto shared = weak.lock();
    if (!shared) return;
    if (shared->callbacks.Close) shared->callbacks.Close(code);
    Finish(shared->ended);
  });
}

ChatWebSocket::~ChatWebSocket() {
  // Callbacks go first, so that nothing in the teardown below reaches an owner that may itself be
  // going away.
  shared_->callbacks = {};
  message_.Reset();
  closed_.Reset();
  // Flows still waiting on this connection are dropped with it, not resumed.
  socket_.reset();
}

ChatSocketFactory ChatWebSocket::Factory() {
  return [](const std::string& url) -> std::unique_ptr<IChatSocket> {
    return std::make_unique<ChatWebSocket>(
        url, Engine::WebSocketSettings{Engine::HttpClient::Main().Settings().CertificateAuthorityFile});
  };
}

void ChatWebSocket::SetCallbacks(Callbacks callbacks) { shared_->callbacks = std::move(callbacks); }

Engine::Task<void> ChatWebSocket::Connect() {
  // A second call during a connection joins it instead of opening another.
  if (shared_->ended && shared_->ended->IsPending()) return shared_->ended->GetTask();
  shared_->ended.emplace();
  Engine::Task<void> ended = shared_->ended->GetTask();
  Common::TaskExtensions::WrapErrors(RunConnection(shared_, socket_->Connect(url_)));
  return ended;
}

Engine::Task<void> ChatWebSocket::RunConnection(std::shared_ptr<Shared> shared, Engine::Task<bool> opening) {
  const bool open = co_await opening;
  if (open) {
    // The promise stays pending here: the Closed handler completes it when the connection ends.
    if (shared->callbacks.Open) shared->callbacks.Open();
    co_return;
  }
  if (shared->callbacks.Error) shared->callbacks.Error("The chat socket could not connect");
  if (shared->callbacks.Close) shared->callbacks.Close(AbnormalClosure);
  Finish(shared->ended);
}

Engine::Task<void> ChatWebSocket::SendText(std::string text) {
  // The task completes normally even for a dropped frame, so a caller learns of the loss only from
  // the log.
  if (!socket_->Send(std::move(text))) Log().Warn("A frame for a chat socket that is not open was dropped");
  return Engine::CompletedTask();
}

Engine::Task<void> ChatWebSocket::Close() {
  socket_->Close();
  // Waits for the end of the connection, on the same task that Connect returned.
  if (shared_->ended && shared_->ended->IsPending()) return shared_->ended->GetTask();
  return Engine::CompletedTask();
}

IChatSocket::State ChatWebSocket::GetState() const { return socket_->State(); }

}  // namespace Vevidu::Services::Social
