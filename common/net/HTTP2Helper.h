#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/net/HttpResponse.h"
#include "common/net/StorageUrl.h"
#include "engine/core/Task.h"

namespace Vevidu::Common {

// A downloader of signed storage URLs that negotiates HTTP/2. Downloads only:
// no retries, no cache-busting, and only `Bytes`, `StatusCode` and `Success`
// of the response are filled. Nothing in the game routes traffic through it.
class HTTP2Helper {
 public:
  // Empty, with an error logged, for an action other than Get. `data` is not used.
  static Engine::Task<std::optional<HttpResponse>> Execute(StorageUrl url,
                                                           std::optional<std::vector<std::uint8_t>> data = {});
  // Faults when the request ends without any response.
  static Engine::Task<HttpResponse> Get(std::string url, std::optional<HttpFields> headers = std::nullopt);
};

}  // namespace Vevidu::Common
