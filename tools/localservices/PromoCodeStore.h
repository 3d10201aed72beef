#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// The promotion-code service's table, worked on inside one transaction of the
// host's store: one row per code an account claimed.
class PromoCodeStore {
 public:
  static const std::vector<std::string>& Migrations();

  explicit PromoCodeStore(sqlite3* db) : db_(db) {}

  std::int64_t Claims(const std::string& code) const;
  bool HasClaimed(const std::string& code, std::int64_t gameAccountId) const;
  void AddClaim(const std::string& code, std::int64_t gameAccountId, std::int64_t now);

 private:
  sqlite3* db_;
};

}  // namespace Vevidu::Tools::LocalServices
