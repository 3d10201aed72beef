/*
 * Runs the local services as a TLS server on the loopback address, with one thread per acceptor
 * and one per connection, each connection carrying a single exchange. Serve reads the request,
 * takes a matching fault and passes both to Exchange, which may spoil the request or the reply
 * around the call to Route; requests for the chat socket go to the chat service instead. A second,
 * optional port takes control requests, which are neither logged nor faulted. mutex_ guards the
 * connection list and the stop flag. Start creates Impl and its threads, and Stop joins them
 * before Impl is destroyed.
 */
#include "tools/localservices/ServiceHost.h"

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "tools/localservices/GzipEncoding.h"

namespace Vevidu::Tools::LocalServices {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

namespace {

// The lowest value stands for "no pin", since 0 is a real time, the Unix epoch, at which the clock
// may be pinned.
constexpr std::int64_t kNotPinned = std::numeric_limits<std::int64_t>::min();

// Percent-decoding of one query part; "+" stays as it is, as the clients escape spaces.
std::string Decode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape that is cut short or has other than hex digits is copied as it stands: "%41"
    // becomes "A", while "%4" and "%zz" stay.
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::string hex(text.substr(i + 1, 2));
      if (hex.size() == 2 && std::isxdigit(static_cast<unsigned char>(hex[0])) &&
          std::isxdigit(static_cast<unsigned char>(hex[1]))) {
        out += static_cast<char>(std::stoi(hex, nullptr, 16));
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

ServiceRequest ToServiceRequest(const http::request<http::string_body>& request) {
  ServiceRequest result;
  for (const auto& field : request) {
    result.Headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  result.Method = std::string(request.method_string().data(), request.method_string().size());
  const std::string_view target(request.target().data(), request.target().size());
  const auto question = target.find('?');
  // The target is split before it is decoded, so an escaped separator stays inside its value:
  // "/Links?a=1%262&b" gives "1&2" for a and an empty value for b.
  result.Path = Decode(target.substr(0, question));
  if (question != std::string_view::npos) {
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
      const auto amp = query.find('&');
      const std::string_view pair = query.substr(0, amp);
      const auto equals = pair.find('=');
      result.Query.emplace_back(Decode(pair.substr(0, equals)),
                                equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1)));
      if (amp == std::string_view::npos) break;
      query.remove_prefix(amp + 1);
    }
  }
  result.Body = request.body();
  return result;
}

// What the log keeps of a request: no body, no header, no query value but the action.
RecordedRequest ToRecord(const ServiceRequest& request) {
  RecordedRequest record;
  record.Method = request.Method;
  // Paths under the signer's prefix are logged under one fixed name. Serve looks faults up by this
  // logged path too, so a rule has to name that form and not the path the client sent.
  record.Path = request.Path.starts_with(UrlSigner::Prefix) ? std::string(BlobRoute::RecordedPath)
                                                            : CollectorRoute::RecordedPath(request.Path);
  record.Action = request.QueryValue("Action");
  for (const auto& [key, value] : request.Query) record.QueryKeys.push_back(key);
  return record;
}

std::string Garbled(FaultKind kind, const ServiceReply& real) {
  switch (kind) {
    case FaultKind::NotJson: return "<html>this is not JSON</html>";
    case FaultKind::JsonArray: return "[1,2,3]";
    case FaultKind::Truncated: return real.Body.substr(0, real.Body.size() / 2);
    case FaultKind::UnknownKey: {
      // A reply that is no JSON object is replaced by an empty one first, so the extra key always
      // has a place: the result is then {"unknownKey":1}.
      auto json = nlohmann::ordered_json::parse(real.Body, nullptr, false);
      if (!json.is_object()) json = nlohmann::ordered_json::object();
      json["unknownKey"] = 1;
      return json.dump();
    }
    default: return real.Body;
  }
}

}  // namespace

class ServiceHost::Impl {
 public:
  explicit Impl(ServiceHost& host)
      : host_(host), ssl_(asio::ssl::context::tls_server), acceptor_(io_), controlAcceptor_(io_) {
    // Leaves TLS 1.2 as the oldest version accepted. The two loads below throw when the
    // certificate or key cannot be used, so Start fails before a port is opened.
    ssl_.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    ssl_.use_certificate_chain_file(host.certificates_.HostCertificateFile.string());
    ssl_.use_private_key_file(host.certificates_.HostKeyFile.string(), asio::ssl::context::pem);
  }

  unsigned short Listen(unsigned short port) { return Listen(acceptor_, acceptThread_, port, false); }
  unsigned short ListenForControl(unsigned short port) { return Listen(controlAcceptor_, controlThread_, port, true); }

  // Goes in a fixed order: set the flag, shut the sockets so that blocked reads and accepts
  // return, join the acceptor threads so that no connection can be added, and join the connections
  // last. The joins run without mutex_, since the threads being joined take it themselves.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      stopping_ = true;
      // A finished connection's descriptor may already belong to someone else.
      for (auto& connection : connections_) {
        if (!*connection.done) ::shutdown(connection.fd, SHUT_RDWR);
      }
    }
    // A request in an injected delay waits on wake_ and not on its socket, so the shutdown above
    // does not end its wait.
    wake_.notify_all();
    for (auto* acceptor : {&acceptor_, &controlAcceptor_}) {
      // Unblocks the accept on Linux, where closing alone does not.
      if (acceptor->is_open()) ::shutdown(acceptor->native_handle(), SHUT_RDWR);
    }
    for (auto* thread : {&acceptThread_, &controlThread_}) {
      if (thread->joinable()) thread->join();
    }
    // The acceptors are closed only after their threads are joined, as the accept loop uses these
    // objects until then.
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    controlAcceptor_.close(ignored);
    std::list<Connection> left;
    {
      std::lock_guard lock(mutex_);
      left.swap(connections_);
    }
    for (auto& connection : left) connection.thread.join();
  }

 private:
  struct Connection {
    // Kept beside the thread because the socket itself moves into it; Stop uses the descriptor to
    // shut the connection down from outside.
    int fd = -1;
    std::thread thread;
    // Shared with the thread, which sets it once Serve has returned; ReapFinished joins only the
    // threads that have set it.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
  };

  unsigned short Listen(tcp::acceptor& acceptor, std::thread& thread, unsigned short port, bool control) {
    // Bound to loopback, so only programs on this machine can connect.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    thread = std::thread([this, &acceptor, control] { AcceptLoop(acceptor, control); });
    // Asks the socket for its port, since a requested 0 lets the system choose one.
    return acceptor.local_endpoint().port();
  }

  void AcceptLoop(tcp::acceptor& acceptor, bool control) {
    while (true) {
      // On the chat socket's context, so an upgraded connection can be served there.
      tcp::socket socket(host_.chat_.Context());
      boost::system::error_code error;
      acceptor.accept(socket, error);
      // Held until the connection is in the list with its thread running, so Stop sees either a
      // whole connection or none. One accepted after stopping_ was set is closed when its socket
      // is destroyed on return.
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      if (error) continue;
      // A reply goes out in several writes (the handshake's tickets, the head,
      // the body): holding each for the peer's delayed acknowledgement cost
      // some 40 ms a request.
      socket.set_option(tcp::no_delay(true), error);
      ReapFinished();
      Connection& connection = connections_.emplace_back();
      // Read before the move below, after which this socket no longer owns the descriptor.
      connection.fd = socket.native_handle();
      connection.thread = std::thread([this, s = std::move(socket), done = connection.done, control]() mutable {
        Serve(std::move(s), control);
        *done = true;
      });
    }
  }

  // Under the lock.
  void ReapFinished() {
    for (auto it = connections_.begin(); it != connections_.end();) {
      if (*it->done) {
        // Joining under mutex_ cannot deadlock: done is set after Serve has returned, and nothing
        // the thread does later takes mutex_.
        it->thread.join();
        it = connections_.erase(it);
      } else {
        ++it;
      }
    }
  }

  using Stream = asio::ssl::stream<tcp::socket>;

  void Serve(tcp::socket socket, bool control) {
    Stream stream(std::move(socket), ssl_);
    boost::system::error_code error;
    // Plain HTTP never gets past this: the handshake fails and the connection closes.
    stream.handshake(asio::ssl::stream_base::server, error);
    if (error) return;
    // One exchange per connection: a client never resends a request on a
    // reused connection that a fault cut, so every fault reaches the caller.
    boost::beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.body_limit(kBodyLimit);
    http::read_header(stream, buffer, parser, error);
    if (error || Stopping()) return;
    if (!control && ChatSocket::Serves(std::string_view(parser.get().target().data(), parser.get().target().size()))) {
      http::read(stream, buffer, parser, error);
      if (error || Stopping()) return;
      // The record is built first, because release() moves the request out of the parser. The chat
      // service reports the status through the callback, and only then is the record logged.
      RecordedRequest record = ToRecord(ToServiceRequest(parser.get()));
      host_.chat_.Serve(stream, parser.release(), [&](int status) {
        record.Status = status;
        host_.store_->Record(record);
      });
      return;
    }
    std::optional<FaultRule> fault;
    if (!control) {
      // Known from the head alone, so a fault may act before the body is read.
      const ServiceRequest request = ToServiceRequest(parser.get());
      const RecordedRequest head = ToRecord(request);
      // For Action=Match the last argument is the value of the query key "MatchAction", empty when
      // there is none. The fault taken here is handed on to Exchange, which does not ask again.
      fault = host_.faults_.Take(head.Path, head.Action, 0, FaultRules::Match::AnyAction,
                                 request.QueryValue(head.Action + "Action"));
      if (fault && fault->Kind == FaultKind::CloseMidRequest) {
        ReadHalfTheBody(stream, buffer, parser);
        host_.store_->Record(head);
        Cut(stream);
        return;
      }
    }
    http::read(stream, buffer, parser, error);
    if (error || Stopping()) return;
    const http::request<http::string_body> request = parser.release();
    if (control) {
      Write(stream, request.version(), Control(ToServiceRequest(request)));
      stream.shutdown(error);
      return;
    }
    // The TLS closing message follows only a reply that went out; after a cut the socket is
    // already closed.
    if (Exchange(stream, request, std::move(fault))) stream.shutdown(error);
  }

  static constexpr std::uint64_t kBodyLimit = 64ULL * 1024 * 1024;

  static void ReadHalfTheBody(Stream& stream, boost::beast::flat_buffer& buffer,
                              const http::request_parser<http::string_body>& parser) {
    // Body bytes that arrived with the head are in the buffer already and count: with a
    // Content-Length of 1000 and 300 bytes buffered, at most 200 more are read. Without a
    // Content-Length the half is 0 and nothing is read.
    const std::size_t half = static_cast<std::size_t>(parser.content_length().value_or(0) / 2);
    boost::system::error_code error;
    while (buffer.size() < half && !error) {
      const std::size_t read = stream.read_some(buffer.prepare(half - buffer.size()), error);
      buffer.commit(read);
    }
  }

  bool Stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
  }

  // False when the connection is to be dropped without more.
  bool Exchange(Stream& stream, const http::request<http::string_body>& raw, std::optional<FaultRule> fault) {
    ServiceRequest request = ToServiceRequest(raw);
    boost::system::error_code peerError;
    // The error_code form keeps a peer that has already gone from causing an exception; the text
    // is then the address of a default endpoint.
    request.RemoteAddress = stream.lowest_layer().remote_endpoint(peerError).address().to_string();
    RecordedRequest record = ToRecord(request);
    if (fault && fault->Kind == FaultKind::AlterRequestBody) {
      // Still JSON, other bytes: what a changed body looks like to a tag over it.
      request.Body.insert(request.Body.empty() ? 0 : 1, " ");
      // With the fault gone, the altered request runs through Route like any other and its reply
      // is sent unspoiled.
      fault.reset();
    }
    if (fault && fault->Kind == FaultKind::Delay) {
      const HeldOnPurpose held(host_.heldOnPurpose_);
      // The wait gives mutex_ up while it lasts, so other connections go on, and stopping_ ends it
      // early. The lock ends with this block, before Route runs.
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, fault->DelayTime, [this] { return stopping_; });
      fault.reset();
    }
    // Both kinds return ahead of Route, so the request has no effect on the services and is logged
    // with status 0.
    if (fault && (fault->Kind == FaultKind::CloseBeforeReply || fault->Kind == FaultKind::Stall)) {
      host_.store_->Record(record);
      if (fault->Kind == FaultKind::Stall) StallUntilTheClientLeaves(stream);
      Cut(stream);
      return false;
    }
    // From here on the service has handled the request: a client that gets an injected status, a
    // garbled body or half a reply may find on a retry that its action already took effect.
    ServiceReply reply = Route(request);
    if (fault && fault->Kind == FaultKind::Status) reply = {fault->Status, "text/plain", "Injected failure"};
    // The range test needs the kinds that Garbled rewrites to stay adjacent in FaultKind. The new
    // reply also drops the route's headers and its gzip flag, so garbled text goes out
    // uncompressed.
    if (fault && fault->Kind >= FaultKind::NotJson && fault->Kind <= FaultKind::UnknownKey) {
      reply = {200, "application/json", Garbled(fault->Kind, reply)};
    }
    record.Status = reply.Status;
    // Logged before the first byte is sent, so a client that holds its reply is already in the
    // log. The status is the one chosen for the reply, even if writing it fails.
    host_.store_->Record(record);
    if (reply.GzipWhenAccepted && GzipEncoding::Accepted(request.Headers)) {
      reply.Body = GzipEncoding::Compress(reply.Body);
      reply.Headers.emplace_back("Content-Encoding", "gzip");
    }
    boost::system::error_code error;
    if (fault && fault->Kind == FaultKind::CloseMidBody) {
      // Announces the whole length but sends half: a body of 10 bytes goes out as Content-Length
      // 10 followed by 5 bytes. The head is written by hand because Write takes the length from
      // the body it sends.
      const std::string head = "HTTP/1.1 " + std::to_string(reply.Status) +
                               " OK\r\nContent-Type: " + reply.ContentType +
                               "\r\nContent-Length: " + std::to_string(reply.Body.size()) + "\r\n\r\n";
      asio::write(stream, asio::buffer(head + reply.Body.substr(0, reply.Body.size() / 2)), error);
      Cut(stream);
      return false;
    }
    return Write(stream, raw.version(), std::move(reply));
  }

  static bool Write(Stream& stream, unsigned version, ServiceReply reply) {
    http::response<http::string_body> response{static_cast<http::status>(reply.Status), version};
    response.set(http::field::server, "pellmora-services");
    response.set(http::field::content_type, reply.ContentType);
    for (const auto& [name, value] : reply.Headers) response.set(name, value);
    response.keep_alive(false);
    // A 1xx, 204 or 304 reply carries no body; an injected one would not go out at all.
    const bool bodiless = reply.Status < 200 || reply.Status == 204 || reply.Status == 304;
    if (!bodiless) response.body() = std::move(reply.Body);
    // Sets Content-Length from the body, so it has to come after the assignment above.
    response.prepare_payload();
    boost::system::error_code error;
    http::write(stream, response, error);
    return !error;
  }

  // The control port: "/Control/Requests" (GET), "/Control/Faults" (POST one
  // rule as JSON, DELETE all), "/Control/Clock" (POST {"offsetNanos": n}),
  // "/Control/Overrides" (POST {"userAccountId": n, "overrides": text}),
  // "/Control/Notifications" (GET: what the social service recorded).
  ServiceReply Control(const ServiceRequest& request) {
    if (request.Path == "/Control/Requests" && request.Method == "GET") {
      auto list = nlohmann::ordered_json::array();
      for (const auto& recorded : host_.RecordedRequests()) {
        list.push_back({{"id", recorded.Id},
                        {"method", recorded.Method},
                        {"path", recorded.Path},
                        {"action", recorded.Action},
                        {"queryKeys", recorded.QueryKeys},
                        {"status", recorded.Status}});
      }
      return {200, "application/json", list.dump()};
    }
    if (request.Path == "/Control/Notifications" && request.Method == "GET") {
      auto list = nlohmann::ordered_json::array();
      for (const auto& notification : host_.social_.Notifications()) {
        list.push_back({{"playerId", notification.PlayerId},
                        {"kind", notification.Kind},
                        {"detail", nlohmann::ordered_json::parse(notification.Detail, nullptr, false)}});
      }
      return {200, "application/json", list.dump()};
    }
    // A body that is not JSON becomes a discarded value instead of an exception; the branches that
    // need fields then fail their object test and answer 400.
    const auto body = nlohmann::json::parse(request.Body, nullptr, false);
    if (request.Path == "/Control/Faults" && request.Method == "DELETE") {
      host_.faults_.Clear();
      return {200, "application/json", "{}"};
    }
    if (request.Path == "/Control/Faults" && request.Method == "POST") {
      const auto rule = RuleFromJson(body);
      if (!rule) return {400, "text/plain", "A fault needs a path and a known kind"};
      host_.faults_.Add(*rule);
      return {200, "application/json", "{}"};
    }
    if (request.Path == "/Control/Clock" && request.Method == "POST") {
      if (!body.is_object() || !body.contains("offsetNanos") || !body["offsetNanos"].is_number_integer()) {
        return {400, "text/plain", "offsetNanos is missing"};
      }
      host_.SetClockOffset(std::chrono::nanoseconds(body["offsetNanos"].get<std::int64_t>()));
      return {200, "application/json", "{}"};
    }
    if (request.Path == "/Control/Overrides" && request.Method == "POST") {
      if (!body.is_object() || !body.contains("userAccountId") || !body["userAccountId"].is_number_integer() ||
          !body.contains("overrides") || !body["overrides"].is_string()) {
        return {400, "text/plain", "userAccountId and overrides are needed"};
      }
      host_.identity_.SetOverrides(body["userAccountId"].get<std::int64_t>(), body["overrides"].get<std::string>());
      return {200, "application/json", "{}"};
    }
    return {404, "text/plain", "Not a control path"};
  }

  // Gives nothing for a missing path or an unknown kind; the other fields have defaults.
  // {"path":"/Links","kind":"status","status":503} yields Status 503, Times 1 and no delay, and
  // without "status" it would be 500.
  static std::optional<FaultRule> RuleFromJson(const nlohmann::json& body) {
    static const std::pair<const char*, FaultKind> kinds[] = {
        {"delay", FaultKind::Delay},
        {"status", FaultKind::Status},
        {"not_json", FaultKind::NotJson},
        {"json_array", FaultKind::JsonArray},
        {"truncated", FaultKind::Truncated},
        {"unknown_key", FaultKind::UnknownKey},
        {"close_before_reply", FaultKind::CloseBeforeReply},
        {"close_mid_body", FaultKind::CloseMidBody},
        {"stall", FaultKind::Stall},
        {"close_mid_request", FaultKind::CloseMidRequest},
        {"alter_request_body", FaultKind::AlterRequestBody},
        {"payload_object", FaultKind::PayloadObject},
        {"unknown_message_type", FaultKind::UnknownMessageType},
    };
    if (!body.is_object() || !body.contains("path") || !body["path"].is_string()) return std::nullopt;
    FaultRule rule;
    rule.Path = body["path"].get<std::string>();
    rule.Action = body.value("action", "");
    rule.Status = body.value("status", 500);
    rule.DelayTime = std::chrono::milliseconds(body.value("delayMs", 0));
    rule.Times = body.value("times", 1);
    rule.Player = body.value("player", std::int64_t{0});
    rule.FamilyAction = body.value("familyAction", "");
    const std::string kind = body.value("kind", "");
    for (const auto& [name, value] : kinds) {
      if (kind == name) {
        rule.Kind = value;
        return rule;
      }
    }
    return std::nullopt;
  }

  // Counts one request held on purpose while it lives.
  class HeldOnPurpose {
   public:
    explicit HeldOnPurpose(std::atomic<int>& count) : count_(count) { ++count_; }
    ~HeldOnPurpose() { --count_; }
    // A copy would lower the count on its end without ever having raised it.
    HeldOnPurpose(const HeldOnPurpose&) = delete;
    HeldOnPurpose& operator=(const HeldOnPurpose&) = delete;

   private:
    std::atomic<int>& count_;
  };

  // No answer until the host stops or the client gives up on one (its side of the connection closes, after its
  // own time-out); only then is the request no longer held.
  void StallUntilTheClientLeaves(Stream& stream) {
    const HeldOnPurpose held(host_.heldOnPurpose_);
    const int fd = stream.lowest_layer().native_handle();
    std::unique_lock lock(mutex_);
    while (!stopping_ && !ClientLeft(fd)) {
      // The 20 ms bound how late a closed connection is noticed, while wake_ ends the wait at once
      // when the host stops.
      wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stopping_; });
    }
  }
  // The whole request is read, so anything the socket has to read is its end.
  static bool ClientLeft(int fd) {
    pollfd peer{.fd = fd, .events = POLLIN | POLLRDHUP, .revents = 0};
    // The time-out of 0 makes poll return at once, which matters because the caller holds mutex_.
    return ::poll(&peer, 1, 0) > 0;
  }

  static void Cut(Stream& stream) {
    boost::system::error_code ignored;
    // Works below the TLS layer, so no closing message is sent and the client sees the connection
    // break off.
    stream.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
    stream.lowest_layer().close(ignored);
  }

  ServiceReply Route(const ServiceRequest& request) {
    if (request.Path == "/Discover") {
      return host_.discovery_.Handle(request, "127.0.0.1:" + std::to_string(host_.port_), host_.Now());
    }
    if (request.Path == "/Identity") return host_.identity_.Handle(request, host_.Now());
    if (request.Path == "/Storage") return host_.storage_.Handle(request, host_.BaseUrl(), host_.Now());
    if (request.Path == "/Links") return host_.links_.Handle(request, host_.Now());
    if (request.Path == "/PromoCodes") return host_.promoCodes_.Handle(request, host_.Now());
    if (SocialRoute::Serves(request.Path)) return host_.social_.Handle(request, host_.Now());
    // From here on an empty result means the handler declines the path and the next one is asked;
    // a request that each of them declines goes on to the last tests below.
    if (auto blob = host_.blobs_.Handle(request, host_.Now())) return *blob;
    if (auto content = host_.content_.Handle(request)) return *content;
    if (auto collected = host_.collector_.Handle(request)) return *collected;
    if (auto analytics = host_.analytics_.Handle(request)) return *analytics;
    if (request.Path == "/Trace") {
      // Recorded in the log; the clients never read the reply.
      return {200, "application/json", R"({"Successful":true,"ErrorCode":0})"};
    }
    return {404, "text/plain", "Not served"};
  }

  ServiceHost& host_;
  asio::io_context io_;
  asio::ssl::context ssl_;
  tcp::acceptor acceptor_;
  tcp::acceptor controlAcceptor_;
  std::thread acceptThread_;
  std::thread controlThread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by mutex_ and never set back, so a stopped Impl stays stopped and Start makes a new
  // one.
  bool stopping_ = false;
  std::list<Connection> connections_;
};

// Members are built in the order the class declares them, whatever the order here. events_ and
// leagues_ call Now() while they are built, which reads pinnedNanos_ and store_, so those two have
// to be declared ahead of them. A key, salt or build constant left empty in the options comes from
// a file in the data directory.
ServiceHost::ServiceHost(Options options)
    : options_(std::move(options)),
      pinnedNanos_(
          options_.PinnedClock
              ? std::chrono::duration_cast<std::chrono::nanoseconds>(options_.PinnedClock->time_since_epoch()).count()
              : kNotPinned),
      certificates_(CertificateAuthority::Ensure(options_.DataDirectory)),
      store_(std::make_unique<ServiceStore>(options_.DataDirectory / "services.sqlite")),
      ids_(options_.IdSeed, static_cast<std::uint64_t>(store_->CountStart())),
      discovery_(options_.SeedsDirectory),
      content_(options_.SeedsDirectory, options_.ContentPack, options_.EnvName),
      identity_(*store_, options_.SignInKey.empty()
                             ? UrlSigner::LoadOrCreateKey(options_.DataDirectory / "signin-signing.key")
                             : options_.SignInKey),
      signer_(options_.UrlSigningKey.empty() ? UrlSigner::LoadOrCreateKey(options_.DataDirectory / "url-signing.key")
                                             : options_.UrlSigningKey),
      storage_(*store_, signer_),
      blobs_(*store_, signer_),
      matches_(*store_, signer_, ids_, options_.SeedsDirectory),
      events_(*store_, options_.SeedsDirectory,
              std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count()),
      leagues_(*store_, options_.SeedsDirectory,
               std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count()),
      teams_(*store_, signer_, options_.SeedsDirectory,
             options_.BuildConstant.empty()
                 ? TeamRoute::LoadOrCreateBuildConstant(options_.DataDirectory / "build-constant")
                 : options_.BuildConstant),
      leaderboards_(*store_),
      liveOps_(options_.SeedsDirectory),
      promoCodes_(*store_, signer_, options_.SeedsDirectory),
      socialNetworks_(*store_, options_.SeedsDirectory),
      social_(*store_, options_.SeedsDirectory,
              options_.IntegritySalt.empty()
                  ? SocialRoute::LoadOrCreateIntegritySalt(options_.DataDirectory / "integrity-salt")
                  : options_.IntegritySalt),
      chat_(signer_, ids_, faults_, options_.SeedsDirectory, [this] { return Now(); }),
      links_(*store_, social_, ids_) {
  // The storage service serves the game accounts of the identity service's sessions.
  storage_.SetResolver([this](const std::string& token) { return identity_.GameAccountForToken(token); });
  // The routes refer to one another, so these links are set only once all of them are constructed.
  social_.SetIdentity(identity_);
  social_.SetMatches(matches_);
  social_.SetEvents(events_);
  social_.SetLeagues(leagues_);
  social_.SetTeams(teams_);
  chat_.SetIdentity(identity_);
  social_.SetChat(chat_);
  matches_.SetChat(chat_);
  teams_.SetChat(chat_);
  social_.SetLeaderboards(leaderboards_);
  social_.SetLiveOps(liveOps_);
  social_.SetSocialNetworks(socialNetworks_);
  // Without this link PromoCodeRoute finds no player for a token and refuses the caller with
  // InvalidUserSessionToken.
  promoCodes_.SetIdentity(identity_);
  links_.SetIdentity(identity_);
}

ServiceHost::~ServiceHost() { Stop(); }

// Stop has to come before a second call, since replacing an Impl whose threads are still joinable
// ends the process. Listen returns the bound port, which differs from a requested 0, so port_ is
// stored before the services are given their base URL. The control port opens only when the
// options name one.
void ServiceHost::Start() {
  impl_ = std::make_unique<Impl>(*this);
  port_ = impl_->Listen(options_.Port);
  matches_.SetBaseUrl(BaseUrl());
  chat_.SetBaseUrl(BaseUrl());
  if (options_.ControlPort) controlPort_ = impl_->ListenForControl(*options_.ControlPort);
}

void ServiceHost::Stop() {
  // Without a running Impl this does nothing, so the destructor may call it after an explicit Stop
  // or when Start was never called.
  if (impl_) impl_->Stop();
  impl_.reset();
}

std::chrono::system_clock::time_point ServiceHost::Now() const {
  const std::int64_t pinned = pinnedNanos_.load();
  const auto base =
      pinned == kNotPinned
          ? std::chrono::system_clock::now()
          : std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(pinned)));
  // The stored offset is added to a pinned clock as well as to the system's: pinned at second 1000
  // with an offset of 5 seconds, the services see 1005 until either changes.
  return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(store_->ClockOffset());
}

void ServiceHost::PinClock(std::chrono::system_clock::time_point at) {
  // Takes effect with the next call of Now and leaves the stored offset in force, so the time the
  // services see is `at` plus that offset.
  pinnedNanos_ = std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

}  // namespace Vevidu::Tools::LocalServices
