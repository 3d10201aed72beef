#include "engine/net/WebSocket.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <chrono>
#include <deque>
#include <optional>
#include <thread>

#include "engine/core/Logger.h"

namespace Engine {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// The TCP connect and the TLS handshake each get this long afresh. The upgrade that follows uses
// Beast's suggested timeouts instead.
constexpr auto kConnectTimeout = std::chrono::seconds(30);
// A control frame holds at most 125 bytes and the close code takes 2 of them, which leaves 123.
constexpr std::size_t kMaxCloseReason = 123;
// Reported locally when a connection ends without a close frame; it may not be sent.
constexpr int kAbnormalClosure = 1006;

Logger& Log() { return Logger::Get("Engine.WebSocket"); }

struct Address {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;  // path and query
};

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char may hold.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool IsPort(std::string_view text) {
  // Five digits at most keeps stoi within int range, so it cannot throw here. "65536" passes this
  // test and fails the range check below; "0" fails it too.
  if (text.empty() || text.size() > 5 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return false;
  }
  const int value = std::stoi(std::string(text));
  return value > 0 && value <= 65535;
}

// ws://host[:port][/path][?query] or wss://; a bracketed IPv6 host; no user part.
std::optional<Address> ParseAddress(std::string_view url) {
  Address address;
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  const std::string scheme = Lower(url.substr(0, schemeEnd));
  if (scheme != "ws" && scheme != "wss") return std::nullopt;
  address.secure = scheme == "wss";
  const std::string_view rest = url.substr(schemeEnd + 3);
  const auto authorityEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  // The fragment is not sent to a server. Without a '#', find gives npos and substr keeps the
  // whole target.
  target = target.substr(0, target.find('#'));
  address.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view host = authority;
  std::string_view port;
  if (authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // The brackets come off here because the resolver wants the bare address; Upgrade puts them
    // back for the Host header.
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return std::nullopt;
    if (!after.empty()) port = after.substr(1);
    // "[::1]:" leaves port empty, which would otherwise pass for "no port given" and take the
    // default.
    if (after == ":") return std::nullopt;
  } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) return std::nullopt;
  }
  if (host.empty() || (!port.empty() && !IsPort(port))) return std::nullopt;
  address.host = std::string(host);
  address.port = port.empty() ? (address.secure ? "443" : "80") : std::string(port);
  // The target goes into the request line as it stands, where a space or line break would end it
  // early.
  if (std::any_of(address.target.begin(), address.target.end(),
                  [](unsigned char c) { return c <= ' ' || c == 0x7f; })) {
    return std::nullopt;
  }
  return address;
}

// The codes a close frame may carry (1004 to 1006 and 1015 are for reports only).
bool IsSendableCloseCode(int code) {
  // Close replaces any code outside these ranges with 1000, so 1005 or 2000 goes out as 1000.
  return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

// A line break in a name or value would start another header line. The explicit lengths 5 and 3
// matter: without them the string_view would stop at the embedded NUL and miss what follows it.
bool HeadersUsable(const HttpHeaderList& headers) {
  return std::all_of(headers.begin(), headers.end(), [](const auto& header) {
    const auto& [name, value] = header;
    const bool badName = name.empty() || name.find_first_of(std::string_view(":\r\n\0 ", 5)) != std::string::npos;
    const bool badValue = value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
    return !badName && !badValue;
  });
}

}  // namespace

// The main thread's side: what the socket reports and who waits for it.
struct WebSocket::Shared {
  // Connect and Close move this ahead to Connecting and Closing; the reports that come back later
  // move it to Open or Closed.
  SocketState state = SocketState::Closed;
  std::uint64_t generation = 0;  // the current connection; reports of older ones are dropped
  // Engaged from Connect until the attempt is settled.
  std::optional<Promise<bool>> connecting;
  std::string host;  // for log lines: the address may carry a token
  // Closed while connecting: the attempt fails even if the network side opened meanwhile.
  bool abandoned = false;
  // Listeners get a view into text owned by the queued report, so one that keeps a message must
  // copy it. Messages can still be raised while the state is Closing.
  Signal<std::string_view> message;
  Signal<int, std::string_view> closed;

  void Opened() {
    if (abandoned) return;  // the close already on its way ends it
    state = SocketState::Open;
    Settle(true);
  }
  // A failed attempt shows only as a false result from Connect; the closed signal is not raised.
  void Failed(const std::string& error) {
    state = SocketState::Closed;
    Log().Warn("Could not open a WebSocket to " + host + ": " + error);
    Settle(false);
  }
  // The state is Closed before the signal is raised, so a listener may call Connect at once. An
  // abandoned attempt never counted as open, so it settles as false and raises nothing.
  void Ended(int code, const std::string& reason) {
    state = SocketState::Closed;
    if (abandoned) return Settle(false);
    closed.Raise(code, reason);
  }
  // Empties the member before completing the promise, so that code run by the completion finds no
  // attempt pending. Does nothing when already settled.
  void Settle(bool open) {
    if (!connecting) return;
    auto promise = *connecting;
    connecting.reset();
    promise.TrySetResult(open);
  }
};

namespace {

// What one connection's network side reports; each posts to the main thread.
struct Reporter {
  std::function<void()> opened;
  std::function<void(std::string)> failed;
  std::function<void(std::string)> message;
  std::function<void(int, std::string)> ended;

  void Opened() const { opened(); }
  void Failed(std::string error) const { failed(std::move(error)); }
  void Message(std::string text) const { message(std::move(text)); }
  void Ended(int code, std::string reason) const { ended(code, std::move(reason)); }
};

// The network side of one connection, on its I/O thread only.
class SessionBase {
 public:
  // Lets Connection own a plain or a TLS session through one pointer type.
  virtual ~SessionBase() = default;
  virtual void Start() = 0;
  virtual void Write(std::string text) = 0;
  virtual void Close(int code, std::string reason) = 0;
};

// One implementation for both stream types; kSecure picks the TLS steps at compile time. Each
// asynchronous handler holds a shared pointer to the session, so the session outlives its pending
// operations.
template <class Stream>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
 public:
  static constexpr bool kSecure = std::is_same_v<Stream, SecureStream>;

  Session(asio::io_context& io, asio::ssl::context* tls, Address address, HttpHeaderList headers, Reporter reporter)
      : resolver_(io),
        ws_(MakeStream(io, tls)),
        address_(std::move(address)),
        headers_(std::move(headers)),
        reporter_(std::move(reporter)) {}

  void Start() override {
    resolver_.async_resolve(address_.host, address_.port,
                            [self = Self()](beast::error_code ec, const tcp::resolver::results_type& results) {
                              self->OnResolve(ec, results);
                            });
  }

  void Write(std::string text) override {
    if (!open_ || closeRequested_) return;
    // The text must stay in the queue while it is written, since the write buffer only points at
    // it. A deque's push_back leaves references to its elements valid.
    outbox_.push_back(std::move(text));
    // Beast allows one write at a time, so with one in flight OnWrite takes up the next.
    if (!writing_) WriteNext();
  }

  void Close(int code, std::string reason) override {
    if (closeRequested_ || ended_) return;
    closeRequested_ = true;
    if (reason.size() > kMaxCloseReason) reason.resize(kMaxCloseReason);
    closeCode_ = code;
    closeReason_ = std::move(reason);
    // A step that had already succeeded is not undone by this, so each step's handler also checks
    // closeRequested_.
    if (!open_) {
      // Abandons the attempt: the step in progress fails and reports it.
      resolver_.cancel();
      beast::error_code ignored;
      beast::get_lowest_layer(ws_).socket().close(ignored);
      return;
    }
    // With a write in flight, OnWrite sends the close frame once that write is done.
    if (!writing_) SendClose();
  }

 private:
  static Stream MakeStream(asio::io_context& io, asio::ssl::context* tls) {
    if constexpr (kSecure) {
      return Stream(io, *tls);
    } else {
      (void)tls;
      return Stream(io);
    }
  }

  std::shared_ptr<Session> Self() { return this->shared_from_this(); }

  void OnResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
    if (ec || closeRequested_) return Fail(ec);
    beast::get_lowest_layer(ws_).expires_after(kConnectTimeout);
    beast::get_lowest_layer(ws_).async_connect(
        results, [self = Self()](beast::error_code e, const tcp::endpoint&) { self->OnConnect(e); });
  }

  void OnConnect(beast::error_code ec) {
    if (ec || closeRequested_) return Fail(ec);
    if constexpr (kSecure) {
      auto& tls = ws_.next_layer();
      // Sends the host name in the TLS hello, so that a server with several certificates can
      // choose the right one.
      if (!SSL_set_tlsext_host_name(tls.native_handle(), address_.host.c_str())) {
        return Fail(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
      }
      // A valid chain alone would accept a certificate issued for another host; this also checks
      // the name.
      tls.set_verify_callback(asio::ssl::host_name_verification(address_.host));
      // The earlier limit still counts from the start of the connect, so the handshake needs a new
      // one.
      beast::get_lowest_layer(ws_).expires_after(kConnectTimeout);
      tls.async_handshake(asio::ssl::stream_base::client,
                          [self = Self()](beast::error_code e) { self->OnTlsHandshake(e); });
    } else {
      Upgrade();
    }
  }

  void OnTlsHandshake(beast::error_code ec) {
    if (ec || closeRequested_) return Fail(ec);
    Upgrade();
  }

  void Upgrade() {
    // The websocket stream runs its own timers from here on, and the TCP stream's deadline would
    // otherwise cut off an open connection.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    ws_.set_option(websocket::stream_base::decorator([headers = headers_](websocket::request_type& request) {
      for (const auto& [name, value] : headers) request.set(name, value);
    }));
    // Builds the Host header, which leaves out the scheme's default port. With wss, "example.com"
    // on 443 stays as it is, on 8443 it becomes "example.com:8443", and "::1" on 9000 becomes
    // "[::1]:9000".
    const bool defaultPort = address_.port == (kSecure ? "443" : "80");
    const bool ipv6 = address_.host.find(':') != std::string::npos;
    std::string host = ipv6 ? "[" + address_.host + "]" : address_.host;
    if (!defaultPort) host += ":" + address_.port;
    ws_.async_handshake(host, address_.target, [self = Self()](beast::error_code e) { self->OnUpgrade(e); });
  }

  void OnUpgrade(beast::error_code ec) {
    if (ec || closeRequested_) return Fail(ec);
    open_ = true;
    // Reported before the first read starts, so the main thread sees the opening ahead of any
    // message.
    reporter_.Opened();
    Read();
  }

  // After a requested close, ec may be a success or a mere cancellation, so the message is a fixed
  // one.
  void Fail(beast::error_code ec) {
    ended_ = true;
    reporter_.Failed(closeRequested_ ? std::string("closed before it opened") : ec.message());
  }

  void Read() {
    ws_.async_read(buffer_, [self = Self()](beast::error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void OnRead(beast::error_code ec) {
    // Our close cancels the read; the close's own completion reports the end.
    if (ec == asio::error::operation_aborted && closeSent_) return;
    if (ec) return End(ec);
    reporter_.Message(beast::buffers_to_string(buffer_.data()));
    buffer_.consume(buffer_.size());
    // A read stays pending for as long as the connection is open; it is also what notices the
    // peer's close frame or a dropped connection.
    Read();
  }

  // Both a failed read and a finished close lead here; the first one reports and the other is
  // ignored.
  void End(beast::error_code ec) {
    if (ended_) return;
    ended_ = true;
    if (!ec || ec == websocket::error::closed) {
      const auto& reason = ws_.reason();
      reporter_.Ended(static_cast<int>(reason.code), std::string(reason.reason.c_str()));
    } else {
      reporter_.Ended(kAbnormalClosure, ec.message());
    }
  }

  void WriteNext() {
    writing_ = true;
    ws_.text(true);
    ws_.async_write(asio::buffer(outbox_.front()),
                    [self = Self()](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
  }

  void OnWrite(beast::error_code ec) {
    // Popped even on failure: the write is over, so its buffer is no longer in use.
    outbox_.pop_front();
    writing_ = false;
    if (ec) return;  // the pending read ends the connection
    if (closeRequested_) return SendClose();
    if (!outbox_.empty()) WriteNext();
  }

  // Call only with no write in flight, because clearing the queue frees the text a running write
  // would read.
  void SendClose() {
    outbox_.clear();
    websocket::close_reason reason(static_cast<websocket::close_code>(closeCode_));
    reason.reason = closeReason_;
    // Set before the close starts, so OnRead can tell the read that this close cancels from a real
    // failure.
    closeSent_ = true;
    ws_.async_close(reason, [self = Self()](beast::error_code ec) { self->End(ec); });
  }

  tcp::resolver resolver_;
  Stream ws_;
  Address address_;
  HttpHeaderList headers_;
  Reporter reporter_;
  beast::flat_buffer buffer_;
  std::deque<std::string> outbox_;
  bool open_ = false;
  bool writing_ = false;
  bool closeRequested_ = false;
  bool closeSent_ = false;
  bool ended_ = false;
  int closeCode_ = 1000;
  std::string closeReason_;
};

}  // namespace

// One connection's I/O thread and its session; stopping it drops the
// connection at once.
class WebSocket::Connection {
 public:
  Connection(Address address, HttpHeaderList headers, Reporter reporter, const WebSocketSettings& settings)
      : work_(asio::make_work_guard(io_)) {
    if (address.secure) {
      if (settings.CertificateAuthorityFile.empty()) {
        tls_.set_default_verify_paths();
      } else {
        // A file that cannot be read trusts nothing, so the handshake fails.
        beast::error_code ignored;
        tls_.load_verify_file(settings.CertificateAuthorityFile, ignored);
      }
      // Without this the handshake would go through even when the certificate cannot be verified.
      tls_.set_verify_mode(asio::ssl::verify_peer);
      session_ = std::make_shared<Session<SecureStream>>(io_, &tls_, std::move(address), std::move(headers),
                                                         std::move(reporter));
    } else {
      session_ = std::make_shared<Session<PlainStream>>(io_, nullptr, std::move(address), std::move(headers),
                                                        std::move(reporter));
    }
    // Queued before the thread runs, so Start is the first handler, and later Write and Close
    // calls follow in the order they were made.
    asio::post(io_, [session = session_] { session->Start(); });
    thread_ = std::thread([this] { io_.run(); });
  }

  ~Connection() {
    // Handlers still queued are not run: no close frame goes out and no end is reported.
    io_.stop();
    thread_.join();
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Write(std::string text) {
    asio::post(io_, [session = session_, text = std::move(text)]() mutable { session->Write(std::move(text)); });
  }
  void Close(int code, std::string reason) {
    asio::post(io_, [session = session_, code, reason = std::move(reason)]() mutable {
      session->Close(code, std::move(reason));
    });
  }

 private:
  asio::io_context io_;
  // Keeps run() from returning when the session has nothing pending, so the thread lasts until the
  // destructor stops it.
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  asio::ssl::context tls_{asio::ssl::context::tls_client};
  std::shared_ptr<SessionBase> session_;
  std::thread thread_;
};

WebSocket::WebSocket() : shared_(std::make_shared<Shared>()) {}

WebSocket::~WebSocket() {
  // Joining the thread first means no further report can be posted; the new generation then makes
  // those already queued stale.
  connection_.reset();
  ++shared_->generation;
}

// Refusals come back as a finished task with false, and leave the current state and connection
// untouched.
Task<bool> WebSocket::Connect(std::string url, HttpHeaderList headers) {
  if (shared_->state != SocketState::Closed) return Task<bool>::FromResult(false);
  auto address = ParseAddress(url);
  if (!address || !HeadersUsable(headers)) {
    Log().Warn(address ? "A WebSocket header is unusable" : "Not a WebSocket address");
    return Task<bool>::FromResult(false);
  }
  // Stops and joins the previous connection's thread, which may still be running after that
  // connection ended.
  connection_.reset();
  const auto generation = ++shared_->generation;
  shared_->state = SocketState::Connecting;
  shared_->abandoned = false;
  shared_->host = address->host;
  Promise<bool> promise;
  shared_->connecting = promise;
  // Weak, so that queued reports do not keep the state alive after the socket is gone.
  std::weak_ptr<Shared> weak = shared_;
  // Runs `apply` on the main thread while this socket still waits for that connection.
  auto deliver = [weak, generation](std::function<void(Shared&)> apply) {
    Post([weak, generation, apply = std::move(apply)] {
      auto shared = weak.lock();
      // If a report of generation 3 is still queued when Connect moves on to 4, it is dropped here
      // and cannot alter the new connection's state.
      if (shared && shared->generation == generation) apply(*shared);
    });
  };
  Reporter reporter{
      [deliver] { deliver([](Shared& s) { s.Opened(); }); },
      [deliver](std::string e) { deliver([e = std::move(e)](Shared& s) { s.Failed(e); }); },
      [deliver](std::string m) { deliver([m = std::move(m)](Shared& s) { s.message.Raise(m); }); },
      [deliver](int c, std::string r) { deliver([c, r = std::move(r)](Shared& s) { s.Ended(c, r); }); },
  };
  connection_ = std::make_unique<Connection>(std::move(*address), std::move(headers), std::move(reporter), settings_);
  return promise.GetTask();
}

// True means the text was handed to the I/O thread, not that it was sent or received.
bool WebSocket::Send(std::string text) {
  if (shared_->state != SocketState::Open || !connection_) return false;
  connection_->Write(std::move(text));
  return true;
}

void WebSocket::Close(int code, std::string reason) {
  const auto state = shared_->state;
  // A second Close finds the state at Closing and does nothing, so the first code and reason
  // stand.
  if ((state != SocketState::Open && state != SocketState::Connecting) || !connection_) return;
  if (!IsSendableCloseCode(code)) code = 1000;
  shared_->abandoned = state == SocketState::Connecting;
  shared_->state = SocketState::Closing;
  connection_->Close(code, std::move(reason));
}

WebSocket::SocketState WebSocket::State() const { return shared_->state; }

// The signals live in Shared, which is kept across Connect calls, so listeners stay attached when
// the socket reconnects.
Signal<std::string_view>& WebSocket::MessageReceived() { return shared_->message; }
Signal<int, std::string_view>& WebSocket::Closed() { return shared_->closed; }

}  // namespace Engine
