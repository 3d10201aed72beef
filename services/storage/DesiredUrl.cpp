/*
 * Turns one request for a signed URL into its JSON entry and keeps its metadata as text, so
 * numbers and flags travel as JSON strings.
 */
#include "services/storage/DesiredUrl.h"

#include <fmt/format.h>

#include "common/Guid.h"

namespace Vevidu::Services::Storage {

void DesiredUrl::AddMeta(const std::string& key, std::int32_t value) { Metadata[key] = std::to_string(value); }

void DesiredUrl::AddMeta(const std::string& key, std::int64_t value) { Metadata[key] = std::to_string(value); }

void DesiredUrl::AddMeta(const std::string& key, const std::string& value) { Metadata[key] = value; }

// A flag becomes the capitalised word "True" or "False", not a JSON boolean.
void DesiredUrl::AddMeta(const std::string& key, bool value) { Metadata[key] = value ? "True" : "False"; }

void DesiredUrl::AddMeta(const std::string& key, float value) { Metadata[key] = fmt::format("{}", value); }

Common::JsonValue DesiredUrl::ToJsonDictionary() {
  Common::JsonValue entry = Common::JsonValue::object();
  entry["BlobName"] = BlobName;
  if (!BlobId.empty()) entry["BlobId"] = BlobId;
  if (!SubjectId.empty()) entry["SubjectId"] = SubjectId;
  entry["Action"] = Common::ToString(Action);
  // The new id is stored on the request, so building the entry again sends the same id and the
  // reply can still be matched.
  if (UrlRequestId.empty()) UrlRequestId = Common::Guid::NewGuid();
  entry["UrlRequestId"] = UrlRequestId;
  Common::JsonValue meta = Common::JsonValue::object();
  for (const auto& [key, value] : Metadata) meta[key] = value;
  entry["MetaData"] = std::move(meta);
  return entry;
}

}  // namespace Vevidu::Services::Storage
