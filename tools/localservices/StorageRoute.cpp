/*
 * Turns a JSON request into a storage session or a batch of signed blob URLs, always for the
 * account that the request's token resolves to. Sessions and directly granted tokens live in two
 * SQLite tables reached through the store's Transact, while signed URLs are computed without
 * writing a row. Malformed requests get status 400 or 404; an unknown token gets 200 with an error
 * code in the body. The constructor migrates the schema first, since the statements prepared later
 * need those tables.
 */
#include "tools/localservices/StorageRoute.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/localservices/ServiceStore.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = nlohmann::ordered_json;

// The adjacent literals join into a single entry holding three statements; a comma between them
// would split it into several migrations.
const std::vector<std::string> kMigrations = {
    // 1: game sessions granted to the storage service, by token digest, and the storage sessions.
    "CREATE TABLE storage_game_sessions (token_digest TEXT PRIMARY KEY, game_account_id INTEGER NOT NULL);"
    "CREATE TABLE storage_sessions (id TEXT PRIMARY KEY, game_account_id INTEGER NOT NULL,"
    " created_ns INTEGER NOT NULL, valid INTEGER NOT NULL);"
    "CREATE INDEX storage_sessions_by_account ON storage_sessions (game_account_id)",
};

// Each Statement is a local of a Transact callback, so it is finalized by the time the callback
// returns, also when a throw leaves it.
struct StatementFree {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFree>;

Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    throw std::runtime_error(std::string("The storage route's statement does not prepare: ") + sqlite3_errmsg(db));
  }
  return Statement(raw);
}

void Bind(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.c_str(), -1, SQLITE_TRANSIENT);
}

// Tokens are kept only as digests, so the store holds nothing that signs in.
std::string Digest(const std::string& token) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr);
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  // Two lower-case hex digits a byte, high half first: 0xAF becomes "af", and the 32 bytes of
  // SHA-256 give 64 characters. Grants are looked up by this exact text, so another form would no
  // longer find the rows already stored.
  for (unsigned int i = 0; i < size; ++i) {
    text += digits[digest[i] >> 4];
    text += digits[digest[i] & 0xF];
  }
  return text;
}

std::string NewSessionId() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("No random bytes");
  static constexpr char digits[] = "0123456789abcdef";
  std::string id;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before bytes 4, 6, 8 and 10 group the 32 hex digits as 8-4-4-4-12, 36 characters in
    // all.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += digits[bytes[i] >> 4];
    id += digits[bytes[i] & 0xF];
  }
  return id;
}

ServiceReply Refusal(std::int32_t code) {
  return {200, "application/json", Json{{"Successful", false}, {"ErrorCode", code}}.dump()};
}

// The two convention fields are set first and the ordered JSON keeps them in front; a reply member
// with the same name would overwrite them.
ServiceReply Success(Json reply) {
  Json out{{"Successful", true}, {"ErrorCode", 0}};
  for (auto& [key, value] : reply.items()) out[key] = value;
  return {200, "application/json", out.dump()};
}

// A missing key and a value of another type both read as empty, so {"BlobName": 5} counts as no
// name given.
std::string Text(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Whose blob a requested URL names: the caller's own, or for reading another
// player's profile picture the owner that the entry's "MetaData" names as "PlayerId".
std::int64_t ReadOwner(const Json& entry, std::int64_t caller) {
  // A foreign owner is considered only when both match; a Post of the profile picture stays with
  // the caller whatever "PlayerId" says.
  if (Text(entry, "BlobName") != StorageRoute::ProfilePictureBlob || Text(entry, "Action") != "Get") return caller;
  const auto meta = entry.find("MetaData");
  if (meta == entry.end() || !meta->is_object()) return caller;
  const std::string owner = Text(*meta, "PlayerId");
  // Eighteen digits stay below the 64-bit limit of about 9.2e18, so stoll cannot overflow, and the
  // digit test rules out signs and spaces. "007" passes as 7; "0" passes too, but falls back to
  // the caller below.
  if (owner.empty() || owner.size() > 18 || owner.find_first_not_of("0123456789") != std::string::npos) return caller;
  const std::int64_t id = std::stoll(owner);
  return id > 0 ? id : caller;
}

}  // namespace

// Both arguments are kept as references, so the store and the signer must outlive the route.
StorageRoute::StorageRoute(ServiceStore& store, const UrlSigner& signer) : store_(store), signer_(signer) {
  store_.MigrateSchema("storage", kMigrations);
}

// Granting a token again moves it to the new account, because the digest is the primary key and
// the insert replaces.
void StorageRoute::GrantGameSession(const std::string& gameSessionToken, std::int64_t gameAccountId) {
  store_.Transact([&](sqlite3* db) {
    const auto statement =
        Prepare(db, "INSERT OR REPLACE INTO storage_game_sessions (token_digest, game_account_id) VALUES (?, ?)");
    Bind(statement.get(), 1, Digest(gameSessionToken));
    sqlite3_bind_int64(statement.get(), 2, gameAccountId);
    if (sqlite3_step(statement.get()) != SQLITE_DONE) throw std::runtime_error("Cannot grant a game session");
  });
}

std::optional<std::int64_t> StorageRoute::GrantedAccount(const std::string& gameSessionToken) const {
  if (gameSessionToken.empty()) return std::nullopt;
  std::optional<std::int64_t> account;
  store_.Transact([&](sqlite3* db) {
    const auto statement = Prepare(db, "SELECT game_account_id FROM storage_game_sessions WHERE token_digest = ?");
    Bind(statement.get(), 1, Digest(gameSessionToken));
    if (sqlite3_step(statement.get()) == SQLITE_ROW) account = sqlite3_column_int64(statement.get(), 0);
  });
  return account;
}

ServiceReply StorageRoute::Handle(const ServiceRequest& request, const std::string& baseUrl,
                                  std::chrono::system_clock::time_point now) {
  // With exceptions turned off, broken JSON parses to a discarded value, which is no object and so
  // gets the same 400 as an array.
  const Json body = Json::parse(request.Body, nullptr, false);
  if (request.Method != "POST" || !body.is_object()) return {400, "text/plain", "A JSON object is expected"};
  const std::string token = Text(body, "GameSessionToken");
  // The resolver, if set, is asked first and the granted tokens second. This comes before the
  // action is read, so a bad token with an unknown action gets error 1004, not 404.
  auto account = resolve_ ? resolve_(token) : std::nullopt;
  if (!account) account = GrantedAccount(token);
  if (!account) return Refusal(InvalidGameSessionToken);
  const std::string action = request.QueryValue("Action");
  if (action == "StorageSession") {
    const auto create = body.find("ShouldCreate");
    // Only a boolean true creates; a missing flag or the string "true" leads to validation
    // instead.
    if (create != body.end() && create->is_boolean() && create->get<bool>()) return CreateSession(*account);
    return ValidateSession(*account, Text(body, "SessionId"));
  }
  if (action != "GenerateSignedUrl") return {404, "text/plain", "Unknown storage action"};
  const auto requested = body.find("RequestedUrls");
  if (requested == body.end() || !requested->is_array()) return {400, "text/plain", "RequestedUrls is missing"};
  // One expiry in whole epoch seconds serves the entire batch: a clock at 1000.7 s plus ten days
  // (864000 s) gives 865000.
  const std::int64_t expires =
      std::chrono::duration_cast<std::chrono::seconds>((now + UrlLifetime).time_since_epoch()).count();
  Json urls = Json::object();
  // The load keeps the counter from falling below zero on ordinary requests. After
  // OmitLastSignedUrl(2) the next two requests to get here lose their last URL and the third is
  // complete.
  const bool omitLast = omitLastUrl_.load() > 0 && omitLastUrl_.fetch_sub(1) > 0;
  for (std::size_t index = 0; index < requested->size(); ++index) {
    const auto& entry = (*requested)[index];
    if (omitLast && index + 1 == requested->size()) break;
    if (!entry.is_object()) return {400, "text/plain", "A requested URL is not an object"};
    const std::string requestId = Text(entry, "UrlRequestId");
    const std::string blobName = Text(entry, "BlobName");
    const std::string urlAction = Text(entry, "Action");
    // One bad entry refuses the whole batch. "BlobId" is not among the required fields and may be
    // empty.
    if (requestId.empty() || blobName.empty() || (urlAction != "Get" && urlAction != "Post")) {
      return {400, "text/plain", "A requested URL lacks its id, blob name or action"};
    }
    const UrlSigner::Blob blob{ReadOwner(entry, *account), blobName, Text(entry, "BlobId"), urlAction, expires};
    Json url{{"Action", urlAction},  {"UrlRequestId", requestId}, {"FullUrl", baseUrl + signer_.Sign(blob)},
             {"BlobName", blobName}, {"BlobId", blob.BlobId},     {"ExpiresOn", expires}};
    // Uploads carry the request's metadata as headers, which the blob host keeps.
    Json meta = Json::object();
    if (const auto given = entry.find("MetaData"); given != entry.end() && given->is_object()) {
      for (const auto& [key, value] : given->items()) {
        // Only string values are passed on, each under its prefixed name; a number or nested
        // object is dropped.
        if (value.is_string()) meta[std::string(UrlSigner::MetaHeaderPrefix) + key] = value;
      }
    }
    if (!meta.empty()) url["MetaData"] = meta;
    // Keyed by request id, so of two entries with the same id the later one remains.
    urls[requestId] = std::move(url);
  }
  return Success(Json{{"Urls", urls}});
}

ServiceReply StorageRoute::CreateSession(std::int64_t account) {
  const std::string id = NewSessionId();
  // Both statements share one transaction, and the update must come first: after the insert it
  // would also clear the new row. Older rows stay in the table with valid set to 0.
  store_.Transact([&](sqlite3* db) {
    const auto invalidate = Prepare(db, "UPDATE storage_sessions SET valid = 0 WHERE game_account_id = ?");
    sqlite3_bind_int64(invalidate.get(), 1, account);
    if (sqlite3_step(invalidate.get()) != SQLITE_DONE) throw std::runtime_error("Cannot end the older sessions");
    // The creation time comes from SQLite's clock in whole seconds, scaled to nanoseconds, not
    // from the time given to Handle.
    const auto insert = Prepare(db,
                                "INSERT INTO storage_sessions (id, game_account_id, created_ns, valid)"
                                " VALUES (?, ?, strftime('%s','now') * 1000000000, 1)");
    Bind(insert.get(), 1, id);
    sqlite3_bind_int64(insert.get(), 2, account);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) throw std::runtime_error("Cannot open a storage session");
  });
  return Success(Json{{"SessionId", id}});
}

ServiceReply StorageRoute::ValidateSession(std::int64_t account, const std::string& sessionId) const {
  bool valid = false;
  store_.Transact([&](sqlite3* db) {
    // Matching the account as well makes another player's session look like an unknown one: both
    // give "SessionValid" false in a successful reply.
    const auto statement = Prepare(db, "SELECT valid FROM storage_sessions WHERE id = ? AND game_account_id = ?");
    Bind(statement.get(), 1, sessionId);
    sqlite3_bind_int64(statement.get(), 2, account);
    valid = sqlite3_step(statement.get()) == SQLITE_ROW && sqlite3_column_int(statement.get(), 0) == 1;
  });
  return Success(Json{{"SessionValid", valid}});
}

}  // namespace Vevidu::Tools::LocalServices
