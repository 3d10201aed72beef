#pragma once

#include <map>
#include <optional>
#include <string>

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
};

}  // namespace Vevidu::Common
