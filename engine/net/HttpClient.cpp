/*
 * Sends HTTP requests through libcurl's multi interface on a worker thread and completes their
 * tasks on the main thread. `Send` checks the request, registers a promise under a rising id,
 * counts the exchange and queues it; the worker adds it to curl, gathers headers and body in
 * callbacks and hands the result to the lambda made in the constructor. That lambda posts it on to
 * `Complete`, or stores it while replies are held. The worker's mutex guards the queue and the
 * wire's mutex the count and held replies, while the promises stay on the main thread without a
 * lock.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace Engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // `tolower` is undefined for negative values, which a plain char above 127 can be,
           // hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  // For "  a b \r\n" first is 2 and last is 4, so three characters, "a b", remain.
  return text.substr(first, last - first + 1);
}

void EnsureCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Why curl could not send to `url`, or nothing when it can.
std::optional<std::string> UrlProblem(const std::string& url) {
  CURLU* handle = curl_url();
  std::optional<std::string> problem;
  // With flags 0 curl neither guesses a missing scheme nor accepts one it does not know, so both
  // end here as invalid.
  if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    problem = "Invalid URL: " + url;
  } else {
    char* scheme = nullptr;
    curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0);
    const std::string_view name = scheme ? scheme : "";
    if (name != "http" && name != "https") problem = "Unsupported URL scheme: " + std::string(name);
    // `name` points into this string, so the message has to be built before it is freed.
    curl_free(scheme);
  }
  curl_url_cleanup(handle);
  return problem;
}

// Names and values that would let a header end early or start another.
std::optional<std::string> HeaderProblem(const HttpHeaderList& headers) {
  for (const auto& [name, value] : headers) {
    const bool badName =
        name.empty() || name.find_first_of(":\r\n", 0) != std::string::npos || name.find('\0') != std::string::npos;
    // A zero byte matters because the finished line goes to curl as a C string and would be cut
    // there.
    const bool badValue = value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos;
    if (badName || badValue) return "Invalid HTTP header: " + name;
  }
  return std::nullopt;
}

// curl drops a header given as "Name:"; "Name;" sends it with an empty value.
std::string HeaderLine(const std::string& name, const std::string& value) {
  return value.empty() ? name + ";" : name + ": " + value;
}

}  // namespace

// A replaced header keeps its place and its first spelling: setting "X-Token" and then "x-token"
// sends one "X-Token" with the second value.
void HttpRequest::SetHeader(std::string name, std::string value) {
  for (auto& header : Headers) {
    if (SameName(header.first, name)) {
      header.second = std::move(value);
      return;
    }
  }
  Headers.emplace_back(std::move(name), std::move(value));
}

// Null when there is no such header. The pointer goes into `Headers`, so it holds only until that
// list changes.
const std::string* HttpRequest::FindHeader(std::string_view name) const {
  for (const auto& header : Headers) {
    if (SameName(header.first, name)) return &header.second;
  }
  return nullptr;
}

// Runs every transfer of one client on its own thread and hands each result
// to `deliver` on that thread.
class HttpClient::Worker {
 public:
  using Deliver = std::function<void(std::uint64_t, HttpResult)>;

  explicit Worker(Deliver deliver) : deliver_(std::move(deliver)), multi_(curl_multi_init()) {
    thread_ = std::thread([this] { Run(); });
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // Cuts short the poll in `Run`, which could otherwise sleep for up to a second before it sees
    // the flag.
    curl_multi_wakeup(multi_);
    thread_.join();
    // Only after the join: until then the thread uses the multi handle, and on its way out it
    // removes its easy handles from it.
    curl_multi_cleanup(multi_);
  }

  void Start(std::uint64_t id, HttpRequest request, HttpClientSettings settings) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back({id, std::move(request), std::move(settings)});
    }
    curl_multi_wakeup(multi_);
  }

  // One exchange on the wire at a time, the next once the last has its reply.
  void OneAtATime(bool one) {
    {
      std::lock_guard lock(mutex_);
      oneAtATime_ = one;
    }
    curl_multi_wakeup(multi_);
  }

 private:
  struct Incoming {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpClientSettings settings;
  };

  // One running exchange. curl keeps raw pointers to this object, its error buffer and its request
  // body, so it must stay at one address until `Release`.
  struct Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpClientSettings settings;
    HttpResult result;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    // When a byte last moved either way, and the counts then.
    std::chrono::steady_clock::time_point lastMoved = std::chrono::steady_clock::now();
    curl_off_t sent = 0;
    curl_off_t received = 0;
    bool stalled = false;
  };

  void Run() {
    while (TakeIncoming()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      FinishDone();
      // Sleeps until a socket is ready, a curl timer is due or `curl_multi_wakeup` is called, at
      // most 1000 ms.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    // Transfers still running at the stop are dropped without a call to `deliver_`, so their
    // promises are never completed.
    for (auto& transfer : transfers_) Release(*transfer);
  }

  // Adds the transfers queued since the last round (one at a time: the
  // first, once none runs); false once stopping.
  bool TakeIncoming() {
    std::deque<Incoming> batch;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return false;
      if (!oneAtATime_) {
        batch.swap(incoming_);
      } else if (transfers_.empty() && !incoming_.empty()) {
        // `Finish` erases a transfer before it wakes the loop, so the next round finds the list
        // empty and takes the next request in line.
        batch.push_back(std::move(incoming_.front()));
        incoming_.pop_front();
      }
    }
    for (auto& incoming : batch) Add(std::move(incoming));
    return true;
  }

  void Add(Incoming incoming) {
    // On the heap, so that growth of `transfers_` moves only the pointer and not the object curl
    // refers to.
    auto transfer = std::make_unique<Transfer>();
    transfer->id = incoming.id;
    transfer->request = std::move(incoming.request);
    transfer->settings = std::move(incoming.settings);
    transfer->easy = curl_easy_init();
    Configure(*transfer);
    curl_multi_add_handle(multi_, transfer->easy);
    transfers_.push_back(std::move(transfer));
  }

  static void Configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 32L);
    // Keeps curl from using signals for its time-outs, which do not go together with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(
        easy, CURLOPT_HTTP_VERSION,
        request.Http2 ? static_cast<long>(CURL_HTTP_VERSION_2TLS) : static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Worker::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    ConfigureLimits(transfer);
    ConfigureMethod(transfer);
    // Set last, since `ConfigureMethod` builds the list. curl does not copy it, so it is freed
    // only in `Release`.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
  }

  static void ConfigureLimits(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpClientSettings& settings = transfer.settings;
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.CertificateAuthorityFile.empty()) {
      curl_easy_setopt(easy, CURLOPT_CAINFO, settings.CertificateAuthorityFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.ConnectTimeout.count()));
    // curl's low-speed check averages over its last five seconds, so a sent body
    // kept a silent peer alive that much longer: the stall is timed in
    // `OnProgress`. The check stays on for the wake-up it schedules each second.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.StallTimeout.count()));
    // Progress calls are off by default; without this `OnProgress` would never run and no stall
    // would be noticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    // Sent as "Accept-Encoding: gzip"; curl inflates the body before the caller sees it.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip");
  }

  static void ConfigureMethod(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    for (const auto& [name, value] : request.Headers) {
      transfer.headers = curl_slist_append(transfer.headers, HeaderLine(name, value).c_str());
    }
    // A name with nothing after the colon tells curl to leave out the header it would add by
    // itself.
    if (!request.UseHttpContinue) transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    // GET and HEAD return early, so a `Body` set on such a request is not sent.
    if (request.Method == "GET") {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      return;
    }
    if (request.Method == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      return;
    }
    // The size is given explicitly because a body may contain zero bytes, where curl would
    // otherwise stop counting.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    static const char kNoBody[] = "";
    // An empty vector may return a null pointer, and with null curl would fetch the body from its
    // read callback instead of sending none.
    const void* body = request.Body.empty() ? static_cast<const void*>(kNoBody) : request.Body.data();
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
    // POSTFIELDS has already made this a POST with a body; this changes only the verb, as for PUT.
    if (request.Method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    if (request.FindHeader("Content-Type")) return;
    // Without this curl would label every body as a form.
    const bool typed = !request.Body.empty() && !request.UploadContentType.empty();
    const std::string line = typed ? "Content-Type: " + request.UploadContentType : "Content-Type:";
    transfer.headers = curl_slist_append(transfer.headers, line.c_str());
  }

  // Ends the exchange once no byte has moved either way for the stall time.
  static int OnProgress(void* user, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
    auto& transfer = *static_cast<Transfer*>(user);
    const auto now = std::chrono::steady_clock::now();
    if (received != transfer.received || sent != transfer.sent) {
      transfer.received = received;
      transfer.sent = sent;
      transfer.lastMoved = now;
      return 0;
    }
    // With a stall time of 15 s and the last byte at second 3, the first call from second 18 on
    // returns 1, which makes curl abort the transfer. The flag lets `Finish` tell this from other
    // failures.
    transfer.stalled = now - transfer.lastMoved >= transfer.settings.StallTimeout;
    return transfer.stalled ? 1 : 0;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& body = static_cast<Transfer*>(user)->result.Body;
    // curl delivers the body in pieces, so each is appended. Returning anything but the full piece
    // size would fail the transfer.
    body.insert(body.end(), data, data + size * count);
    return size * count;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& headers = static_cast<Transfer*>(user)->result.Headers;
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      headers.clear();  // a new response: after a redirect or an interim "100 Continue"
      return line.size();
    }
    const auto colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped, but still reported as
    // consumed, or curl would abort.
    if (colon == std::string_view::npos) return line.size();
    const std::string name(Trim(line.substr(0, colon)));
    const std::string value(Trim(line.substr(colon + 1)));
    auto same = std::find_if(headers.begin(), headers.end(), [&](const auto& h) { return SameName(h.first, name); });
    if (same == headers.end()) {
      headers.emplace_back(name, value);
    } else {
      same->second += ", " + value;
    }
    return line.size();
  }

  void FinishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
      // `Finish` takes the code by value because the message is no longer valid once the handle is
      // removed.
      Finish(*transfer, message->data.result);
    }
  }

  void Finish(Transfer& transfer, CURLcode code) {
    HttpResult& result = transfer.result;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.StatusCode);
    // Counts the body as stored, so after inflating for a gzip response.
    result.DownloadedBytes = result.Body.size();
    // Checked first, since curl reports a stall merely as an abort by the callback. On an error,
    // any status and partial body received so far stay in the result.
    if (transfer.stalled) {
      result.Error = "Nothing received for " + std::to_string(transfer.settings.StallTimeout.count()) + " s";
    } else if (code != CURLE_OK) {
      result.Error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
    }
    // The id and result are taken out first, since the erase below destroys `transfer`.
    const auto id = transfer.id;
    auto finished = std::move(result);
    Release(transfer);
    transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(),
                                  [&](const auto& candidate) { return candidate.get() == &transfer; }));
    deliver_(id, std::move(finished));
    // The next exchange waiting its turn starts without the poll's wait.
    curl_multi_wakeup(multi_);
  }

  // The easy handle leaves the multi handle before it is cleaned up, and the header list goes
  // after the handle that refers to it.
  void Release(Transfer& transfer) {
    curl_multi_remove_handle(multi_, transfer.easy);
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
    transfer.easy = nullptr;
    transfer.headers = nullptr;
  }

  Deliver deliver_;
  CURLM* multi_;
  std::mutex mutex_;
  // This flag, `oneAtATime_` and `incoming_` are shared with the calling threads and touched only
  // under `mutex_`.
  bool stopping_ = false;
  bool oneAtATime_ = false;
  std::deque<Incoming> incoming_;
  std::vector<std::unique_ptr<Transfer>> transfers_;  // worker thread only
  std::thread thread_;
};

HttpClient& HttpClient::Main() {
  // The dispatcher must outlive the client, whose worker posts to it.
  Dispatcher::Main();
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : pending_(std::make_shared<Pending>()), wire_(std::make_shared<Wire>()) {
  EnsureCurl();
  // Weak, so that completions still queued do not keep the promises of a destroyed client alive;
  // the wire is held strongly because the worker uses it directly.
  std::weak_ptr<Pending> weak = pending_;
  worker_ = std::make_unique<Worker>([weak, wire = wire_](std::uint64_t id, HttpResult result) {
    std::lock_guard lock(wire->mutex);
    if (wire->hold) {
      wire->held.emplace(id, std::move(result));
    } else {
      // Posted first, so a waiter that wakes finds the reply in the frame's queue.
      Post([weak, id, result = std::move(result)]() mutable { Complete(weak, id, std::move(result)); });
    }
    // A held reply counts as arrived too, so `AwaitReplies` can end while replies are still held
    // back.
    --wire->exchanges;
    wire->changed.notify_all();
  });
}

void HttpClient::Complete(const std::weak_ptr<Pending>& weak, std::uint64_t id, HttpResult result) {
  auto pending = weak.lock();
  if (!pending) return;
  auto found = pending->promises.find(id);
  if (found == pending->promises.end()) return;
  auto promise = found->second;
  // Removed before it is completed, so code run by the completion can change the map without harm
  // to `found`.
  pending->promises.erase(found);
  promise.TrySetResult(std::move(result));
}

void HttpClient::HoldReplies(bool hold) {
  {
    std::lock_guard lock(wire_->mutex);
    // Cleared before `ReleaseReplies` drains the map: later replies are posted directly, and none
    // stays behind in `held`.
    wire_->hold = hold;
  }
  worker_->OneAtATime(hold);
  if (!hold) ReleaseReplies();
}

void HttpClient::ReleaseReplies() {
  std::map<std::uint64_t, HttpResult> released;
  {
    std::lock_guard lock(wire_->mutex);
    released.swap(wire_->held);
  }
  if (released.empty()) return;
  Post([weak = std::weak_ptr<Pending>(pending_), released = std::move(released)]() mutable {
    // The map runs by id, which is the order of sending, whatever order the replies came in.
    for (auto& [id, result] : released) Complete(weak, id, std::move(result));
  });
}

// Defined here, where `Worker` is a complete type. `worker_` is the last member and so is
// destroyed first, joining its thread while the other members still exist.
HttpClient::~HttpClient() = default;

Task<HttpResult> HttpClient::Send(HttpRequest request) {
  auto problem = UrlProblem(request.Url);
  if (!problem) problem = HeaderProblem(request.Headers);
  if (problem) return Task<HttpResult>::FromException(std::make_exception_ptr(std::invalid_argument(*problem)));
  const auto id = pending_->nextId++;
  Promise<HttpResult> promise;
  pending_->promises.emplace(id, promise);
  {
    std::lock_guard lock(wire_->mutex);
    // Counted before the worker gets the request; a quick reply could otherwise lower the count
    // before it was raised.
    ++wire_->exchanges;
  }
  // The settings are copied into the exchange, so a later `SetSettings` leaves it alone.
  worker_->Start(id, std::move(request), settings_);
  return promise.GetTask();
}

bool HttpClient::AwaitReplies(std::chrono::milliseconds bound) {
  std::unique_lock lock(wire_->mutex);
  // Returns the condition itself, so a bound of zero simply tells whether the wire is idle now.
  return wire_->changed.wait_for(lock, bound, [&] { return wire_->exchanges == 0; });
}

int HttpClient::ExchangesOut() const {
  std::lock_guard lock(wire_->mutex);
  return wire_->exchanges;
}

std::string HttpClient::Escape(std::string_view text) {
  EnsureCurl();
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  curl_free(escaped);
  return result;
}

}  // namespace Engine
