#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/net/WebSocket.h"

namespace Vevidu::Services::Social {

// What the chat client needs of a websocket: built for one address without
// connecting; a connect that lasts as long as the connection it opens; text
// frames; close; the state. Its callbacks arrive on the main thread.
class IChatSocket {
 public:
  using State = Engine::WebSocket::SocketState;
  struct Callbacks {
    std::function<void()> Open;
    std::function<void(std::string_view)> Message;
    std::function<void(std::string_view)> Error;
    std::function<void(int)> Close;
  };

  virtual ~IChatSocket() = default;

  virtual void SetCallbacks(Callbacks callbacks) = 0;
  // Opens the connection, raises Open, keeps receiving and completes only
  // once the connection has ended, after Close. A failed attempt raises Error
  // and Close and completes. Never faults.
  virtual Engine::Task<void> Connect() = 0;
  virtual Engine::Task<void> SendText(std::string text) = 0;
  virtual Engine::Task<void> Close() = 0;
  virtual State GetState() const = 0;
};

// Makes a socket for an address; the chat client makes one per attempt.
using ChatSocketFactory = std::function<std::unique_ptr<IChatSocket>(const std::string& url)>;

}  // namespace Vevidu::Services::Social
