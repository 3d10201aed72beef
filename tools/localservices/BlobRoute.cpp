/*
 * Stores and serves the players' blobs in SQLite behind signed addresses. Handle lets the signer
 * turn the address into a blob's owner, name and id, checks the expiry and the method, and passes
 * the request to Read or Write. Write keeps the bytes with their metadata headers as JSON, and
 * Read turns that JSON back into reply headers. All access to the table goes through the store's
 * Transact, with results carried out of the callback in captured variables.
 */
#include "tools/localservices/BlobRoute.h"

#include <sqlite3.h>
#include <strings.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::LocalServices {

namespace {

struct StatementFree {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFree>;

// The caller owns the statement, which is finalized when it goes out of scope. On an error SQLite
// leaves raw null, so nothing needs freeing before the throw.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("The blob route's statement does not prepare: ") + sqlite3_errmsg(db));
  }
  return Statement(raw);
}

// Fills parameters 1 to 3, so each statement used with it must have owner, name and id as its
// first three question marks. SQLITE_TRANSIENT makes SQLite copy the texts.
void BindBlob(sqlite3_stmt* statement, const UrlSigner::Blob& blob) {
  sqlite3_bind_int64(statement, 1, blob.Owner);
  sqlite3_bind_text(statement, 2, blob.BlobName.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(statement, 3, blob.BlobId.c_str(), -1, SQLITE_TRANSIENT);
}

// The primary key is what lets Write replace a blob: there is one row for an owner, name and id.
const std::vector<std::string> kMigrations = {
    // 1: the blobs, with the metadata headers they were written with (a JSON object).
    "CREATE TABLE blobs (owner INTEGER NOT NULL, blob_name TEXT NOT NULL, blob_id TEXT NOT NULL,"
    " bytes BLOB NOT NULL, metadata TEXT NOT NULL, PRIMARY KEY (owner, blob_name, blob_id))",
};

ServiceReply Unauthorized() { return {401, "text/plain", "The signed address is not valid"}; }

}  // namespace

BlobRoute::BlobRoute(ServiceStore& store, const UrlSigner& signer) : store_(store), signer_(signer) {
  store_.MigrateSchema("blobs", kMigrations);
}

std::optional<ServiceReply> BlobRoute::Handle(const ServiceRequest& request,
                                              std::chrono::system_clock::time_point now) {
  if (!request.Path.starts_with(UrlSigner::Prefix)) return std::nullopt;
  const auto blob = signer_.Verify(request.Path, request.QueryValue("Action"), request.QueryValue("Expires"),
                                   request.QueryValue("Signature"));
  if (!blob) return Unauthorized();
  const auto nowSeconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  // The second named by Expires is already too late: with 1000, a request at 999.9 counts as 999
  // and passes, and one at 1000 is refused.
  if (nowSeconds >= blob->Expires) return Unauthorized();
  // The signed action has to fit the method, so an address signed for reading cannot write. Note
  // that the action Post goes with the HTTP method PUT.
  if (blob->Action == "Get" && request.Method == "GET") return Read(*blob);
  if (blob->Action == "Post" && request.Method == "PUT") return Write(*blob, request);
  return Unauthorized();
}

ServiceReply BlobRoute::Read(const UrlSigner::Blob& blob) const {
  std::optional<ServiceReply> reply;
  store_.Transact([&](sqlite3* db) {
    const auto statement =
        Prepare(db, "SELECT bytes, metadata FROM blobs WHERE owner = ? AND blob_name = ? AND blob_id = ?");
    BindBlob(statement.get(), blob);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return;
    // SQLite gives a null pointer for a blob of no bytes, hence the "" below. The size is asked
    // for after the pointer, the order SQLite advises.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
    ServiceReply found{
        200, "application/binary",
        std::string(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)))};
    const auto* meta = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
    // Metadata that does not parse to an object costs only the headers; the bytes are still
    // served.
    const auto headers = nlohmann::ordered_json::parse(meta ? meta : "{}", nullptr, false);
    if (headers.is_object()) {
      for (const auto& [name, value] : headers.items()) {
        if (value.is_string()) found.Headers.emplace_back(name, value.get<std::string>());
      }
    }
    reply = std::move(found);
  });
  // The storage's answer for a blob never written; the client reads it as "nothing stored".
  return reply ? *reply : ServiceReply{403, "text/plain", "No such blob"};
}

ServiceReply BlobRoute::Write(const UrlSigner::Blob& blob, const ServiceRequest& request) {
  nlohmann::ordered_json meta = nlohmann::ordered_json::object();
  const auto prefix = UrlSigner::MetaHeaderPrefix;
  for (const auto& [name, value] : request.Headers) {
    // Header names are matched without regard to case but stored as sent, and a name that is just
    // the prefix is skipped. If the same spelling comes twice, the last value stays.
    if (name.size() > prefix.size() && strncasecmp(name.c_str(), prefix.data(), prefix.size()) == 0) {
      meta[name] = value;
    }
  }
  const std::string metadata = meta.dump();
  store_.Transact([&](sqlite3* db) {
    const auto statement =
        Prepare(db, "INSERT OR REPLACE INTO blobs (owner, blob_name, blob_id, bytes, metadata) VALUES (?, ?, ?, ?, ?)");
    BindBlob(statement.get(), blob);
    // An empty body is stored as a blob of length zero, not as NULL, because data() of a string is
    // not null. The NOT NULL column therefore accepts it.
    sqlite3_bind_blob(statement.get(), 4, request.Body.data(), static_cast<int>(request.Body.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement.get(), 5, metadata.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) throw std::runtime_error("Cannot store the blob");
  });
  return {200, "text/plain", ""};
}

// Looks a blob up directly, with no signature or expiry. None means no such row, while a blob
// stored empty gives an empty string.
std::optional<std::string> BlobRoute::Stored(std::int64_t owner, const std::string& blobName,
                                             const std::string& blobId) const {
  std::optional<std::string> bytes;
  store_.Transact([&](sqlite3* db) {
    const auto statement = Prepare(db, "SELECT bytes FROM blobs WHERE owner = ? AND blob_name = ? AND blob_id = ?");
    // BindBlob reads only owner, name and id, so the action and expiry are left blank.
    BindBlob(statement.get(), UrlSigner::Blob{owner, blobName, blobId, "", 0});
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return;
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
    bytes = std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
  });
  return bytes;
}

}  // namespace Vevidu::Tools::LocalServices
