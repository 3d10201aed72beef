#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"

namespace Engine {

// What the connections of one socket share.
struct WebSocketSettings {
  // A PEM file of the certificate authorities that TLS peers are checked
  // against; empty uses the system's store. Peers are always verified.
  std::string CertificateAuthorityFile;
};

// A WebSocket client of text frames over ws:// and wss:// (TLS checked
// against the system's certificate authorities and the host name). Its
// network work runs on a thread of its own; the connect task, the messages
// and the close arrive on the main thread at the task pump, in the order the
// network produced them. Used from the main thread; one connection at a time.
class WebSocket {
 public:
  enum class SocketState { Connecting, Open, Closing, Closed };

  WebSocket();
  // Drops the connection without a closing handshake and raises nothing more.
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // Opens a connection, sending `headers` with the upgrade request. True once
  // it is open; false when the address or a header is unusable, the socket is
  // not closed, or the attempt fails (refused, TLS, upgrade refused, closed
  // before it opened). Never faults.
  Task<bool> Connect(std::string url, HttpHeaderList headers = {});
  // Queues one text frame; false when the socket is not open.
  bool Send(std::string text);
  // Starts the closing handshake (the reason is cut to the 123 bytes a close
  // frame holds; a code no close frame may carry becomes 1000). Before the
  // connection is open it abandons the attempt.
  void Close(int code = 1000, std::string reason = {});

  SocketState State() const;

  // Applies to connections opened from now on.
  void SetSettings(WebSocketSettings settings) { settings_ = std::move(settings); }
  const WebSocketSettings& Settings() const { return settings_; }

  // Each text (or binary) message from the peer.
  Signal<std::string_view>& MessageReceived();
  // The close code and reason of the peer's close frame (also the answer to
  // our own), or 1006 and the error when the connection ended without one.
  // Raised once per connection that opened.
  Signal<int, std::string_view>& Closed();

 private:
  class Connection;
  struct Shared;

  WebSocketSettings settings_;
  std::shared_ptr<Shared> shared_;
  std::unique_ptr<Connection> connection_;
};

}  // namespace Engine
