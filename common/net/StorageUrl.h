#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/Json.h"
#include "common/time/DateTime.h"

namespace Vevidu::Common {

// The transfer a signed storage URL allows; travels by name.
enum class SignedUrlAction { Get = 0, Post = 1 };

// "Get" or "Post"; any other value as its number.
std::string ToString(SignedUrlAction action);

// A signed, time-limited address of one blob on the storage host, as the
// storage service handed it out. Executing it sends `FullUrl` unchanged with
// `MetaData` as request headers.
struct StorageUrl {
  SignedUrlAction Action = SignedUrlAction::Get;
  std::string BlobName;
  std::string BlobId;
  std::string SubjectId;
  std::string FullUrl;
  // UTC; kept, never checked here (Unix seconds on the wire).
  DateTime ExpiresOn;
  std::string UrlRequestId;
  std::optional<std::map<std::string, std::string>> MetaData;

  // One signed-URL entry of a service reply; none (with an error log) when
  // the action is not "Get" or "Post", the request id is required and empty,
  // the address or blob name is empty, or the expiry is not a positive
  // integer of Unix seconds within the date-time range. Text-valued metadata
  // members are kept, others dropped. A value that is not an object is none.
  static std::optional<StorageUrl> Parse(const JsonValue& entry, bool requireRequestId);
};

}  // namespace Vevidu::Common
