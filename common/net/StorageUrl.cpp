/*
 * Turns one JSON entry of a service reply into a `StorageUrl` and names transfer actions as text.
 * `Parse` fills a local value field by field and gives up at the first check that fails, so a
 * caller gets a complete record or none.
 */
#include "common/net/StorageUrl.h"

#include "common/DictionaryExtensions.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/TimeSpan.h"
#include "engine/core/Logger.h"

namespace Vevidu::Common {

std::string ToString(SignedUrlAction action) {
  switch (action) {
    case SignedUrlAction::Get: return "Get";
    case SignedUrlAction::Post: return "Post";
  }
  // Reached by a value outside the enumerators: a cast 7 gives "7".
  return std::to_string(static_cast<int>(action));
}

std::optional<StorageUrl> StorageUrl::Parse(const JsonValue& entry, bool requireRequestId) {
  using D = DictionaryExtensions;
  auto& log = Engine::Logger::Get("Vevidu.Common.StorageUrl");
  // Refused without a log line, unlike the failures below.
  if (!entry.is_object()) return std::nullopt;
  StorageUrl url;
  const std::string action = D::SafeGetString(entry, "Action");
  if (action == "Get") {
    url.Action = SignedUrlAction::Get;
  } else if (action == "Post") {
    url.Action = SignedUrlAction::Post;
  } else {
    log.Error("Unknown action " + action);
    return std::nullopt;
  }
  url.UrlRequestId = D::SafeGetString(entry, "UrlRequestId");
  if (requireRequestId && url.UrlRequestId.empty()) {
    log.Error("Unset url request id");
    return std::nullopt;
  }
  url.FullUrl = D::SafeGetString(entry, "FullUrl");
  if (url.FullUrl.empty()) {
    log.Error("Unset full url");
    return std::nullopt;
  }
  url.BlobName = D::SafeGetString(entry, "BlobName");
  if (url.BlobName.empty()) {
    log.Error("Unset blob name");
    return std::nullopt;
  }
  // These two may stay empty; no check follows.
  url.BlobId = D::SafeGetString(entry, "BlobId");
  url.SubjectId = D::SafeGetString(entry, "SubjectId");
  const std::int64_t expires = D::SafeGetLong(entry, "ExpiresOn");
  // Beyond the last date-time it could not be kept.
  constexpr std::int64_t kLastSecond = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // Checked before the conversion below, so only seconds that fit the tick range are turned into a
  // date-time.
  if (expires <= 0 || expires > kLastSecond) {
    log.Error("Url had a bad expiry time on it");
    return std::nullopt;
  }
  url.ExpiresOn = DateTimeExtensions::FromUnixTime(expires);
  if (const JsonValue* meta = D::SafeGetDict(entry, "MetaData")) {
    std::map<std::string, std::string> kept;
    for (const auto& [key, value] : meta->items()) {
      if (value.is_string()) kept[key] = value.get<std::string>();
    }
    // Set even when every member was dropped, so an empty map means the entry had metadata but no
    // text in it.
    url.MetaData = std::move(kept);
  }
  return url;
}

}  // namespace Vevidu::Common
