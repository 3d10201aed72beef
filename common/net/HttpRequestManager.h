#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/net/HttpResponse.h"
#include "common/net/StorageUrl.h"
#include "engine/core/Task.h"

namespace Engine {
struct HttpRequest;
struct HttpResult;
}  // namespace Engine

namespace Vevidu::Common {

// The one HTTP worker of every service client: builds the final URL with its
// query and cache-busting key, picks method and content type from the body,
// sends, and retries a failed exchange three times 200 ms apart. It never
// throws because of a status: callers read `Success` and `StatusCode`.
// Holds no state; each call keeps its own until it completes.
class HttpRequestManager {
 public:
  static constexpr std::string_view QueryDelimiterInitial = "?";
  static constexpr std::string_view QueryDelimiter = "&";
  static constexpr std::string_view QueryArgSep = "=";
  static constexpr std::string_view QueryStringCB = "__cb";
  static constexpr int StatusCodeOk = 200;

  using Bytes = std::vector<std::uint8_t>;

  // The worker itself. An empty `postBody` and no `postBytes` make a GET.
  Engine::Task<HttpResponse> Get(std::string url, HttpFields queryParams = {}, bool cacheBust = true,
                                 HttpFields headers = {}, bool retry = true, std::string postBody = "",
                                 std::optional<Bytes> postBytes = std::nullopt, bool binaryResponse = false,
                                 bool put = false, bool fourOhThreeIsFine = false) const;
  Engine::Task<HttpResponse> Post(std::string url, std::string postBody, HttpFields queryParams = {},
                                  bool cacheBust = true, HttpFields headers = {}, bool retry = true,
                                  bool binaryResponse = false) const;
  Engine::Task<HttpResponse> Post(std::string url, std::optional<Bytes> postBody, HttpFields queryParams = {},
                                  bool cacheBust = true, HttpFields headers = {}, bool retry = true,
                                  bool binaryResponse = false) const;
  Engine::Task<HttpResponse> Put(std::string url, std::optional<Bytes> postBody, HttpFields queryParams = {},
                                 bool cacheBust = true, HttpFields headers = {}, bool retry = true,
                                 bool binaryResponse = false) const;

  // Sends a signed storage URL unchanged: no query, no cache-busting, its
  // metadata as headers. Faults for an action other than Get or Post. With
  // `fourOhThreeIsFine` a 403 succeeds (and is not retried).
  Engine::Task<HttpResponse> Execute(StorageUrl url, std::optional<Bytes> data = std::nullopt,
                                     bool fourOhThreeIsFine = false) const;

 private:
  static constexpr int _retryLimit = 3;
  static constexpr int _retryBackoffMilliseconds = 200;

  struct Call {
    std::string url;
    HttpFields queryParams;
    bool cacheBust = true;
    HttpFields headers;
    bool retry = true;
    std::string postBody;
    std::optional<Bytes> postBytes;
    bool binaryResponse = false;
    bool put = false;
    bool fourOhThreeIsFine = false;
    // A signed URL's query is its credential: log lines show it without.
    bool hideQueryInLogs = false;
  };

  static Engine::Task<HttpResponse> Run(Call call);
  static std::string FinalUrl(const Call& call);
  static Engine::HttpRequest BuildRequest(const Call& call, const std::string& finalUrl, bool firstAttempt);
  static HttpResponse ParseResponse(const Engine::HttpResult& request, const std::string& url, bool isBinaryResponse);
  static std::string LoggedUrl(const std::string& finalUrl, bool hideQuery);
};

}  // namespace Vevidu::Common
