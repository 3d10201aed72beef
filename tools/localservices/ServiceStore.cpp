#include "tools/localservices/ServiceStore.h"

#include <sqlite3.h>

#include <memory>
#include <sstream>
#include <stdexcept>

namespace Vevidu::Tools::LocalServices {

namespace {

// Applied in order; a migration once shipped is never edited, only followed.
const char* const kMigrations[] = {
    // 1: the request log.
    "CREATE TABLE requests (id INTEGER PRIMARY KEY AUTOINCREMENT, method TEXT NOT NULL, path TEXT NOT NULL,"
    " action TEXT NOT NULL, query_keys TEXT NOT NULL, status INTEGER NOT NULL)",
    // 2: settings of the host, the clock offset among them.
    "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

// Finalizes on every way out of a scope. Inside a transaction's lambda that means the statement is
// gone before COMMIT runs, or before ROLLBACK when the lambda throws.
struct StatementFree {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFree>;

// One key per line: "a" and "b" become "a\nb", and no keys become an empty string.
std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string joined;
  for (const auto& key : keys) joined += (joined.empty() ? "" : "\n") + key;
  return joined;
}

// getline yields nothing from an empty string, so a request stored without keys comes back with an
// empty vector, not with one empty key.
std::vector<std::string> SplitKeys(const std::string& joined) {
  std::vector<std::string> keys;
  std::istringstream in(joined);
  for (std::string key; std::getline(in, key);) keys.push_back(key);
  return keys;
}

}  // namespace

ServiceStore::ServiceStore(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // SQLite usually leaves a handle even after a failed open, so it has to be closed here. The
    // message is copied first because it belongs to the handle.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("Cannot open the local services' store: " + why);
  }
  // A lock held by another connection to the file is waited for up to two seconds before a
  // statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  Execute("PRAGMA journal_mode=WAL");
  // Each request commits at least once (its record). In the write-ahead log
  // a commit outlives a crash of this process without a flush to the disk,
  // which took milliseconds a request; only the machine's crash can lose
  // the last ones.
  Execute("PRAGMA synchronous=NORMAL");
  // SQLite keeps this setting per connection and ignores a change inside a transaction, so it is
  // made on each open and before Migrate begins one.
  Execute("PRAGMA foreign_keys=ON");
  Migrate();
}

ServiceStore::~ServiceStore() { sqlite3_close(db_); }

void ServiceStore::Execute(const std::string& sql) const {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is SQLite's own allocation: it is copied into the string, then freed, before the
    // throw.
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("The local services' store refused a statement: " + why);
  }
}

// The caller holds mutex_, or another thread's statements on the shared connection would fall into
// this transaction. Calls do not nest, since SQLite refuses a BEGIN inside a transaction.
// IMMEDIATE takes the write lock at the start, so what `work` reads cannot be changed by another
// connection before it writes.
void ServiceStore::InTransaction(const std::function<void()>& work) {
  Execute("BEGIN IMMEDIATE");
  try {
    work();
    // Inside the try, so that a COMMIT that fails is rolled back too and does not leave the
    // transaction open for the next caller.
    Execute("COMMIT");
  } catch (...) {
    Execute("ROLLBACK");
    throw;
  }
}

int ServiceStore::SchemaVersion() const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &raw, nullptr);
  const Statement statement(raw);
  return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : 0;
}

// The stored version counts the migrations applied and so is also the index of the next one: a
// file at version 1 runs kMigrations[1] and is then marked 2.
void ServiceStore::Migrate() {
  const int count = static_cast<int>(std::size(kMigrations));
  for (int version = SchemaVersion(); version < count; ++version) {
    // Taken inside the loop because SchemaVersion, called in the loop's head, locks the same
    // mutex; a lock held around the whole loop would deadlock there.
    std::lock_guard lock(mutex_);
    InTransaction([&] {
      Execute(kMigrations[version]);
      Execute("PRAGMA user_version=" + std::to_string(version + 1));
    });
  }
}

std::int64_t ServiceStore::Record(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  std::int64_t id = 0;
  InTransaction([&] {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO requests (method, path, action, query_keys, status) VALUES (?, ?, ?, ?, ?)",
                       -1, &raw, nullptr);
    const Statement statement(raw);
    const std::string keys = JoinKeys(request.QueryKeys);
    sqlite3_bind_text(raw, 1, request.Method.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 2, request.Path.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 3, request.Action.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(raw, 4, keys.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(raw, 5, request.Status);
    if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot record a request");
    // The rowid is the connection's latest insert; the held mutex keeps another thread's insert
    // from coming in between.
    id = sqlite3_last_insert_rowid(db_);
  });
  return id;
}

std::vector<RecordedRequest> ServiceStore::Requests() const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_, "SELECT id, method, path, action, query_keys, status FROM requests ORDER BY id", -1, &raw,
                     nullptr);
  const Statement statement(raw);
  std::vector<RecordedRequest> requests;
  auto text = [raw](int column) {
    const auto* value = sqlite3_column_text(raw, column);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  while (sqlite3_step(raw) == SQLITE_ROW) {
    requests.push_back(
        {sqlite3_column_int64(raw, 0), text(1), text(2), text(3), SplitKeys(text(4)), sqlite3_column_int(raw, 5)});
  }
  return requests;
}

// AUTOINCREMENT does not reuse ids after a delete: once requests 1 to 3 are cleared, the next is
// recorded as 4.
void ServiceStore::ClearRequests() {
  std::lock_guard lock(mutex_);
  InTransaction([&] { Execute("DELETE FROM requests"); });
}

std::chrono::nanoseconds ServiceStore::ClockOffset() const {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = 'clock_offset_ns'", -1, &raw, nullptr);
  const Statement statement(raw);
  // No row until SetClockOffset first runs, which counts as no offset. The value is a decimal
  // count of nanoseconds, so 1.5 seconds is stored as "1500000000".
  if (sqlite3_step(raw) != SQLITE_ROW) return std::chrono::nanoseconds(0);
  return std::chrono::nanoseconds(std::stoll(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))));
}

// Returns the count as it was before this call: the first call on a new file stores "1" and
// returns 0, the second stores "2" and returns 1. Read and write share one transaction, so two
// starts cannot get the same number.
std::int64_t ServiceStore::CountStart() {
  std::lock_guard lock(mutex_);
  std::int64_t before = 0;
  InTransaction([&] {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = 'starts'", -1, &raw, nullptr);
    {
      // The block finalizes the read before `raw` is reused for the write.
      const Statement read(raw);
      if (sqlite3_step(raw) == SQLITE_ROW)
        before = std::stoll(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
    }
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES ('starts', ?)", -1, &raw, nullptr);
    const Statement write(raw);
    const std::string value = std::to_string(before + 1);
    sqlite3_bind_text(raw, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot count the services' start");
  });
  return before;
}

void ServiceStore::SetClockOffset(std::chrono::nanoseconds offset) {
  std::lock_guard lock(mutex_);
  InTransaction([&] {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES ('clock_offset_ns', ?)", -1, &raw,
                       nullptr);
    const Statement statement(raw);
    const std::string value = std::to_string(offset.count());
    sqlite3_bind_text(raw, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot store the clock offset");
  });
}

void ServiceStore::MigrateSchema(const std::string& name, const std::vector<std::string>& migrations) {
  std::lock_guard lock(mutex_);
  Execute("CREATE TABLE IF NOT EXISTS schema_versions (name TEXT PRIMARY KEY, version INTEGER NOT NULL)");
  auto version = [&] {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_, "SELECT version FROM schema_versions WHERE name = ?", -1, &raw, nullptr);
    const Statement statement(raw);
    sqlite3_bind_text(raw, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(raw) == SQLITE_ROW ? sqlite3_column_int(raw, 0) : 0;
  };
  // A name without a row is at version 0. Each step commits together with its new version, so when
  // the third migration fails the first two stay, and the next call resumes at the third.
  for (int next = version(); next < static_cast<int>(migrations.size()); ++next) {
    InTransaction([&] {
      Execute(migrations[static_cast<std::size_t>(next)]);
      sqlite3_stmt* raw = nullptr;
      sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO schema_versions (name, version) VALUES (?, ?)", -1, &raw,
                         nullptr);
      const Statement statement(raw);
      sqlite3_bind_text(raw, 1, name.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(raw, 2, next + 1);
      if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error("Cannot record the version of " + name);
    });
  }
}

// `work` gets the bare connection with the lock held and a transaction open: it must neither call
// this store's methods nor begin or commit on its own.
void ServiceStore::Transact(const std::function<void(sqlite3*)>& work) {
  std::lock_guard lock(mutex_);
  InTransaction([&] { work(db_); });
}

}  // namespace Vevidu::Tools::LocalServices
