#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tools/localservices/RecordedRequest.h"

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

// The local services' state in one SQLite file: the request log and the
// service clock's offset. Write-ahead logging; the schema grows by numbered
// migrations, each run once in its own transaction; every write is one
// transaction. Safe to call from the connection threads.
class ServiceStore {
 public:
  // Opens or creates the file and brings its schema up to date; faults
  // (std::runtime_error) when SQLite refuses.
  explicit ServiceStore(const std::filesystem::path& file);
  ~ServiceStore();
  ServiceStore(const ServiceStore&) = delete;
  ServiceStore& operator=(const ServiceStore&) = delete;

  // The number of the last migration applied.
  int SchemaVersion() const;

  std::int64_t Record(const RecordedRequest& request);
  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();

  std::chrono::nanoseconds ClockOffset() const;
  void SetClockOffset(std::chrono::nanoseconds offset);

  // Counts one more start of the services on this store; the starts before it.
  std::int64_t CountStart();

  // A route's own tables: the migrations of the schema `name`, each run once
  // in order in its own transaction, numbered apart from the host's.
  void MigrateSchema(const std::string& name, const std::vector<std::string>& migrations);
  // Runs `work` in one transaction under the store's lock; a throw rolls it
  // back and reaches the caller.
  void Transact(const std::function<void(sqlite3*)>& work);

 private:
  void Migrate();
  void Execute(const std::string& sql) const;
  void InTransaction(const std::function<void()>& work);

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace Vevidu::Tools::LocalServices
