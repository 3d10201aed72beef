#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

namespace Engine {

using HttpHeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the HTTP client sends it. Header names are unique, compared
// without regard to case; they go out in the order they were first set.
struct HttpRequest {
  std::string Method = "GET";
  std::string Url;
  HttpHeaderList Headers;
  std::vector<std::uint8_t> Body;
  // Sent as "Content-Type" when there is a body and no header names one.
  std::string UploadContentType;
  // False never sends "Expect: 100-continue"; true leaves it to the client,
  // which asks only before large bodies.
  bool UseHttpContinue = true;
  // Negotiates HTTP/2 where the server offers it over TLS; HTTP/1.1 otherwise.
  bool Http2 = false;

  // Replaces a header of the same name (any letter case) or appends it.
  void SetHeader(std::string name, std::string value);
  const std::string* FindHeader(std::string_view name) const;
};

// The outcome of one exchange. A response of any status is not an error;
// `Error` is set only when no complete response arrived.
struct HttpResult {
  long StatusCode = 0;  // 0 when no response arrived
  std::vector<std::uint8_t> Body;
  std::string Error;
  // The final response's headers in arrival order; a repeated name is joined with ", ".
  HttpHeaderList Headers;
  std::uint64_t DownloadedBytes = 0;

  bool HasError() const { return !Error.empty(); }
  std::string Text() const { return std::string(Body.begin(), Body.end()); }
};

// What every exchange of one client shares. The time-outs end an exchange with
// `HttpResult::Error`: a service that accepts and never answers would
// otherwise keep a call waiting for ever, since the callers set no limit.
struct HttpClientSettings {
  // A PEM file of the certificate authorities that TLS peers are checked
  // against; empty uses the system's store. Peers are always verified.
  std::string CertificateAuthorityFile;
  // From the start of the exchange until the connection (with TLS) stands.
  std::chrono::milliseconds ConnectTimeout{10000};
  // No byte received for this long ends the exchange; whole seconds, as curl
  // measures it.
  std::chrono::seconds StallTimeout{15};
};

// The engine's HTTP client over libcurl's multi interface. Transfers run on
// one worker thread; each completion is posted to the main thread, so the
// task returned by `Send` completes at the frame's task pump. `Send` is called
// on the main thread. Only http and https URLs are accepted.
class HttpClient {
 public:
  static HttpClient& Main();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Applies to exchanges sent from now on.
  void SetSettings(HttpClientSettings settings) { settings_ = std::move(settings); }
  const HttpClientSettings& Settings() const { return settings_; }

  // Faults at once (std::invalid_argument) for a URL the client cannot send
  // to, or a header that would break the request's framing.
  Task<HttpResult> Send(HttpRequest request);

  // Blocks until every exchange sent so far has its reply (or error) posted
  // to the main thread, at most `bound`; whether none is left on the wire. A
  // harness on a virtual clock calls it before moving time on, so no time-out
  // fires while a reply is merely slow in wall time.
  bool AwaitReplies(std::chrono::milliseconds bound);
  // Exchanges sent whose replies (or errors) are not yet posted to the main thread.
  int ExchangesOut() const;
  // While held, a reply reaches no flow until `ReleaseReplies`, which hands
  // over every reply that has arrived, in the order their exchanges were
  // sent, at the next task pump; and the exchanges go out one at a time, in
  // that order, so the server meets them in it too. A harness on a virtual
  // clock releases them once a frame, after `AwaitReplies`, so how fast a
  // reply was in wall time never decides the frame, or the order, in which
  // its flow goes on, nor which of two requests the server served first.
  void HoldReplies(bool hold);
  void ReleaseReplies();

  // Percent-escapes every byte but the unreserved letters, digits and "-._~".
  static std::string Escape(std::string_view text);

 private:
  class Worker;
  // The promises of transfers in flight, on the main thread only; completions
  // posted by the worker find it through a weak handle, so a client that is
  // gone by then drops them.
  struct Pending {
    std::uint64_t nextId = 1;
    std::map<std::uint64_t, Promise<HttpResult>> promises;
  };

  // Exchanges sent whose replies the worker has not posted yet; shared with the worker thread.
  struct Wire {
    std::mutex mutex;
    std::condition_variable changed;
    int exchanges = 0;
    bool hold = false;
    // The replies held back, by the order their exchanges were sent.
    std::map<std::uint64_t, HttpResult> held;
  };
  // Resolves one exchange's promise; main thread.
  static void Complete(const std::weak_ptr<Pending>& pending, std::uint64_t id, HttpResult result);

  HttpClientSettings settings_;
  std::shared_ptr<Pending> pending_;
  std::shared_ptr<Wire> wire_;
  std::unique_ptr<Worker> worker_;
};

}  // namespace Engine
