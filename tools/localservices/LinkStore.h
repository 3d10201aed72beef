#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// One share link as the link service keeps it.
struct StoredLink {
  std::string UniqueId;
  std::int64_t AppId = 0;
  std::int64_t CreatedBy = 0;
  std::string Url;
  bool IsAppLink = false;
  // Unix seconds of the service clock.
  std::int64_t CreatedOn = 0;
  std::int64_t ExpiresOn = 0;
};

// The link service's tables, worked on inside one transaction of the host's
// store: the links, and every click and send of them.
class LinkStore {
 public:
  static const std::vector<std::string>& Migrations();

  explicit LinkStore(sqlite3* db) : db_(db) {}

  void Add(const StoredLink& link);
  std::optional<StoredLink> Find(const std::string& uniqueId) const;
  void RecordClick(const std::string& uniqueId, std::int64_t playerId, std::int64_t now);
  void RecordSend(const std::string& uniqueId, std::int64_t playerId, const std::string& source, std::int64_t now);
  std::int64_t Clicks(const std::string& uniqueId) const;
  // The sources of the link's sends, oldest first.
  std::vector<std::string> SendSources(const std::string& uniqueId) const;

 private:
  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
