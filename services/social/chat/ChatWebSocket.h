#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "services/social/chat/IChatSocket.h"

namespace Vevidu::Services::Social {

// The chat socket over the engine's WebSocket, trusting the certificate
// authorities that HTTP is told to trust.
class ChatWebSocket : public IChatSocket {
 public:
  explicit ChatWebSocket(std::string url, Engine::WebSocketSettings settings);
  ~ChatWebSocket() override;
  ChatWebSocket(const ChatWebSocket&) = delete;
  ChatWebSocket& operator=(const ChatWebSocket&) = delete;

  // A factory of sockets with the main HTTP client's authority setting.
  static ChatSocketFactory Factory();

  void SetCallbacks(Callbacks callbacks) override;
  Engine::Task<void> Connect() override;
  Engine::Task<void> SendText(std::string text) override;
  Engine::Task<void> Close() override;
  State GetState() const override;

 private:
  // Outlives the socket object while a connect flow still runs on it.
  struct Shared {
    Callbacks callbacks;
    std::optional<Engine::Promise<void>> ended;
  };
  static Engine::Task<void> RunConnection(std::shared_ptr<Shared> shared, Engine::Task<bool> opening);

  std::string url_;
  std::unique_ptr<Engine::WebSocket> socket_;
  std::shared_ptr<Shared> shared_;
  Engine::Subscription closed_;
  Engine::Subscription message_;
};

}  // namespace Vevidu::Services::Social
