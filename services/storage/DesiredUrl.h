#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/Json.h"
#include "common/net/StorageUrl.h"

namespace Vevidu::Services::Storage {

// One signed URL a caller asks the storage service for. Results are keyed by
// the request object itself, never by its contents, so a request must stay
// where it is until its reply has been read.
struct DesiredUrl {
  Common::SignedUrlAction Action = Common::SignedUrlAction::Get;
  std::string BlobName;
  std::string BlobId;
  std::string SubjectId;
  // Pairs the request with its answer; made when the request is first sent.
  std::string UrlRequestId;
  // 0 for the caller's own blobs.
  std::int64_t PlayerId = 0;
  std::map<std::string, std::string> Metadata;

  void AddMeta(const std::string& key, std::int32_t value);
  void AddMeta(const std::string& key, std::int64_t value);
  void AddMeta(const std::string& key, const std::string& value);
  void AddMeta(const std::string& key, bool value);
  void AddMeta(const std::string& key, float value);

  // The request entry; gives the request a new id first when it has none.
  Common::JsonValue ToJsonDictionary();
};

}  // namespace Vevidu::Services::Storage
