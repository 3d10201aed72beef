/*
 * Answers the account commands of an identity service: sign-up, login, credentials, password
 * reset, deletion and social connects. Handle parses the POSTed JSON, picks the command by the
 * "Action" query value and runs it in one store transaction. The command functions work through an
 * Action, which carries the database, the clock's seconds and the token of the session in use. A
 * command must start or resume a session before it calls Success, because the reply's account
 * object is read through that token. Refusals are thrown as Refusal and become an error code in
 * Handle.
 */
#include "tools/localservices/IdentityRoute.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/signin/SignInTokenSigner.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/SqlStatement.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = nlohmann::ordered_json;

// The codes of the identity service that this stand-in answers.
constexpr int RequestParseError = 1002;
// Also the answer when DeleteAccount's game token does not belong to the user.
constexpr int InvalidUserSessionToken = 1004;
constexpr int ExpiredUserSessionToken = 1005;
constexpr int DuplicateEmailError = 1100;
// AddCredential gives this for a taken key of every type but email, the social ones included.
constexpr int DuplicateDeviceKey = 1101;
constexpr int NoEmailProvided = 1102;
constexpr int NoEmailTemplateProvided = 1103;
constexpr int NoPasswordProvided = 1104;
constexpr int InvalidEmailProvided = 1105;
constexpr int CredentialTypeAlreadyAttached = 1106;
constexpr int UnknownEmail = 1108;
constexpr int AccountNotFound = 1112;
// One code for a reset token that is unknown, used, expired or sent with the wrong hash, so the
// reply does not tell which.
constexpr int AccountRecoveryFailed = 1113;
constexpr int AccountDeleted = 1114;

// These numbers arrive in requests and are stored in identity_credentials.type, so changing one
// would misread the rows already written.
constexpr int DeviceCredentials = 1;
constexpr int EmailCredentials = 2;
constexpr int AppleCredentials = 3;
constexpr int GoogleCredentials = 4;
constexpr int FacebookCredentials = 5;

// Applied in order, once each; a shipped migration is never edited, only followed.
const std::vector<std::string> kMigrations = {
    "CREATE TABLE identity_users (id INTEGER PRIMARY KEY AUTOINCREMENT, session_token TEXT NOT NULL UNIQUE,"
    " token_expires INTEGER NOT NULL, deleted INTEGER NOT NULL DEFAULT 0, overrides TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE identity_credentials (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id INTEGER NOT NULL REFERENCES identity_users(id), type INTEGER NOT NULL, key TEXT NOT NULL,"
    " password_hash TEXT, verified INTEGER NOT NULL DEFAULT 0, UNIQUE (type, key));"
    "CREATE TABLE identity_game_accounts (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " user_id INTEGER NOT NULL REFERENCES identity_users(id), app_id INTEGER NOT NULL,"
    " session_token TEXT NOT NULL UNIQUE);"
    "CREATE TABLE identity_reset_tokens (token_digest TEXT PRIMARY KEY, hash TEXT NOT NULL,"
    " user_id INTEGER NOT NULL REFERENCES identity_users(id), expires INTEGER NOT NULL,"
    " used INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE identity_outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, address TEXT NOT NULL, kind TEXT NOT NULL,"
    " body TEXT NOT NULL)",
    // A session per sign-in, so that signing in on one device leaves the others signed in. The users' own
    // token columns are no longer read; their tokens carry over as sessions.
    "CREATE TABLE identity_sessions (token TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES identity_users(id),"
    " expires INTEGER NOT NULL);"
    "CREATE INDEX identity_sessions_user ON identity_sessions (user_id);"
    "INSERT INTO identity_sessions (token, user_id, expires) SELECT session_token, id, token_expires"
    " FROM identity_users",
};

// A refusal: the transaction rolls back and the reply carries the code.
struct Refusal {
  int Code;
};

using Statement = SqlStatement;

// Two lower-case digits a byte, high half first: 0xAF becomes "af". Stored digests and password
// keys are compared as this text, so the letter case has to stay.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

// 32 random bytes, 64 characters of text. Serves for user sessions, game sessions and both halves
// of a password reset.
std::string RandomToken() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("No random bytes");
  return Hex(bytes.data(), bytes.size());
}

// Reset tokens and their hashes are stored and looked up in this form, so the table does not hold
// the values that the mail carries.
std::string Sha256(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr);
  return Hex(digest.data(), size);
}

// The salt goes in as its hexadecimal text, not as the bytes it spells. Decoding it first would
// derive other keys and shut out every password already stored.
std::string Pbkdf2(const std::string& password, const std::string& saltHex, int iterations) {
  std::array<unsigned char, 32> key{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                        iterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return Hex(key.data(), key.size());
}

// "pbkdf2-sha256$<iterations>$<salt>$<key>", salt and key in hexadecimal.
std::string HashPassword(const std::string& password) {
  std::array<unsigned char, 16> salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("No random bytes");
  const std::string saltHex = Hex(salt.data(), salt.size());
  // The iteration count is kept with the key, so PasswordMatches can still check older passwords
  // after Pbkdf2Iterations changes.
  return "pbkdf2-sha256$" + std::to_string(IdentityRoute::Pbkdf2Iterations) + "$" + saltHex + "$" +
         Pbkdf2(password, saltHex, IdentityRoute::Pbkdf2Iterations);
}

// Derives the key again with the salt and iteration count read from the stored text, then compares
// the two keys.
bool PasswordMatches(const std::string& password, const std::string& stored) {
  const auto first = stored.find('$');
  const auto second = stored.find('$', first + 1);
  const auto third = stored.find('$', second + 1);
  // All three need the test: npos + 1 wraps to 0, so the search after a failed one starts over and
  // can find the first '$' again.
  if (first == std::string::npos || second == std::string::npos || third == std::string::npos) return false;
  const int iterations = std::stoi(stored.substr(first + 1, second - first - 1));
  const std::string key = Pbkdf2(password, stored.substr(second + 1, third - second - 1), iterations);
  const std::string expected = stored.substr(third + 1);
  // CRYPTO_memcmp takes the same time wherever the keys differ, but it reads one length from both,
  // so the sizes are compared first.
  return key.size() == expected.size() && CRYPTO_memcmp(key.data(), expected.data(), key.size()) == 0;
}

// A plain shape check: one '@' that is not first, then at least one character, a dot and something
// after it.
bool ValidEmail(const std::string& email) {
  const auto at = email.find('@');
  if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
  const auto dot = email.find('.', at + 2);
  return dot != std::string::npos && dot + 1 < email.size();
}

// An absent key and a value that is not a string both read as empty, so callers have one case to
// refuse.
std::string TextOf(const Json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// An absent key, a fraction and a number sent as text all read as 0.
std::int64_t IntOf(const Json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_number_integer() ? found->get<std::int64_t>() : 0;
}

// Refusals go out through here as well: they carry status 200, and "Successful" and "ErrorCode" in
// the body tell them apart.
ServiceReply Answer(const Json& reply) { return {200, "application/json", reply.dump()}; }

ServiceReply Refused(int code) { return Answer(Json{{"Successful", false}, {"ErrorCode", code}}); }

// A live session's use: it lives on for a whole lifetime from now at least.
void RenewSession(sqlite3* db, const std::string& token, std::int64_t now) {
  Statement renew(db, "UPDATE identity_sessions SET expires = MAX(expires, ?) WHERE token = ?");
  // MAX lets the expiry move only forward, so a session that already runs longer is not cut short.
  renew.Bind(1, now + std::chrono::duration_cast<std::chrono::seconds>(IdentityRoute::UserTokenLifetime).count())
      .Bind(2, token)
      .Step();
}

// One action's work inside the store's transaction.
class Action {
 public:
  Action(sqlite3* db, std::int64_t now) : db_(db), now_(now) {}

  // A new user, signed in with a session of its own.
  std::int64_t NewUser() {
    // The session columns here are NOT NULL and the token is UNIQUE, so they still need a fresh
    // value although sessions live in identity_sessions.
    Statement insert(db_, "INSERT INTO identity_users (session_token, token_expires) VALUES (?, ?)");
    insert.Bind(1, RandomToken()).Bind(2, now_ + Lifetime()).Step();
    // Read before NewSession, whose own insert would replace the last row id.
    const std::int64_t user = sqlite3_last_insert_rowid(db_);
    NewSession(user);
    return user;
  }

  // A sign-in: a token of its own, which leaves the user's other sessions
  // alone; the user's sessions that have run out go.
  void NewSession(std::int64_t user) {
    // A session whose expiry equals the current second is kept; ContinueSession and UserOfToken
    // count it as live too.
    Statement expired(db_, "DELETE FROM identity_sessions WHERE user_id = ? AND expires < ?");
    expired.Bind(1, user).Bind(2, now_).Step();
    session_ = RandomToken();
    Statement insert(db_, "INSERT INTO identity_sessions (token, user_id, expires) VALUES (?, ?, ?)");
    insert.Bind(1, session_).Bind(2, user).Bind(3, now_ + Lifetime()).Step();
  }

  // Whether the token is a live session of the user, which the reply then names.
  bool ContinueSession(std::int64_t user, const std::string& token) {
    // The user is part of the condition, so another user's live token does not match. On false
    // session_ is left alone, and the caller has to start a session.
    Statement find(db_, "SELECT 1 FROM identity_sessions WHERE token = ? AND user_id = ? AND expires >= ?");
    if (token.empty() || !find.Bind(1, token).Bind(2, user).Bind(3, now_).Step()) return false;
    session_ = token;
    return true;
  }

  // Links a key to the user. The password is null for credentials that have none, such as a device
  // key or a network's user id.
  void AddCredential(std::int64_t user, int type, const std::string& key, const std::string* password) {
    Statement exists(db_, "SELECT 1 FROM identity_credentials WHERE type = ? AND key = ?");
    // Keys are unique within a type across all users. Asking first turns a clash into a refusal
    // with a code, where the insert alone would break the table's UNIQUE rule.
    if (exists.Bind(1, type).Bind(2, key).Step()) {
      throw Refusal{type == EmailCredentials ? DuplicateEmailError : DuplicateDeviceKey};
    }
    Statement insert(db_, "INSERT INTO identity_credentials (user_id, type, key, password_hash) VALUES (?, ?, ?, ?)");
    insert.Bind(1, user).Bind(2, type).Bind(3, key);
    // Without a password the fourth parameter stays unbound, which SQLite stores as NULL; Login
    // tests for that before it compares.
    if (password) insert.Bind(4, HashPassword(*password));
    insert.Step();
  }

  // Does not look for an existing account, so a user can hold several for one app.
  // EnsureGameAccount is the variant that adds one only when needed.
  void NewGameAccount(std::int64_t user, std::int64_t appId) {
    Statement insert(db_, "INSERT INTO identity_game_accounts (user_id, app_id, session_token) VALUES (?, ?, ?)");
    insert.Bind(1, user).Bind(2, appId).Bind(3, RandomToken()).Step();
  }

  // Makes the app's game account when the user has none yet.
  void EnsureGameAccount(std::int64_t user, std::int64_t appId) {
    Statement exists(db_, "SELECT 1 FROM identity_game_accounts WHERE user_id = ? AND app_id = ?");
    if (!exists.Bind(1, user).Bind(2, appId).Step()) NewGameAccount(user, appId);
  }

  // The user of a live session token, whose session the reply then names.
  std::int64_t UserOfToken(const std::string& token) {
    Statement find(db_,
                   "SELECT s.user_id, s.expires, u.deleted FROM identity_sessions s"
                   " JOIN identity_users u ON u.id = s.user_id WHERE s.token = ?");
    if (token.empty() || !find.Bind(1, token).Step()) throw Refusal{InvalidUserSessionToken};
    // Deletion is tested before expiry, so a deleted user's old token reads as a deleted account
    // and not as an expired session.
    if (find.Int(2) != 0) throw Refusal{AccountDeleted};
    if (find.Int(1) < now_) throw Refusal{ExpiredUserSessionToken};
    session_ = token;
    const std::int64_t user = find.Int(0);
    // Use extends the session, so a user who keeps coming back within the lifetime is not signed
    // out.
    RenewSession(db_, token, now_);
    return user;
  }

  // Commands that find the user by a credential or a reset token call this, as those lookups do
  // not read the deleted flag; UserOfToken checks it by itself.
  void RefuseDeleted(std::int64_t user) {
    Statement find(db_, "SELECT deleted FROM identity_users WHERE id = ?");
    if (find.Bind(1, user).Step() && find.Int(0) != 0) throw Refusal{AccountDeleted};
  }

  // The order settles which code comes back: a malformed address with an empty password is refused
  // for the address.
  void ValidateEmail(const std::string& email, const std::string& password) {
    if (email.empty()) throw Refusal{NoEmailProvided};
    if (!ValidEmail(email)) throw Refusal{InvalidEmailProvided};
    if (password.empty()) throw Refusal{NoPasswordProvided};
  }

  // Queues the mail as a row in the same transaction, so a command refused later on leaves no mail
  // behind. Outbox reads the rows.
  void Mail(const std::string& address, const std::string& kind, const std::string& body) {
    Statement insert(db_, "INSERT INTO identity_outbox (address, kind, body) VALUES (?, ?, ?)");
    insert.Bind(1, address).Bind(2, kind).Bind(3, body).Step();
  }

  // The account object of the replies, with the session of this action;
  // credential values never leave the service.
  Json Account(std::int64_t user) {
    Statement find(db_, "SELECT token, expires FROM identity_sessions WHERE token = ? AND user_id = ?");
    // Reached when no step before has set session_ for this user. That is a programming error and
    // not a refusal, so Handle does not turn it into a code.
    if (!find.Bind(1, session_).Bind(2, user).Step()) throw std::runtime_error("No session of the user");
    Json account{{"AccountId", user}, {"sessionToken", find.Text(0)}, {"sessionTokenExpires", find.Int(1)}};
    auto games = Json::array();
    Statement gameRows(db_,
                       "SELECT id, session_token, app_id FROM identity_game_accounts WHERE user_id = ? ORDER BY id");
    gameRows.Bind(1, user);
    while (gameRows.Step()) {
      // This "sessionToken" belongs to the game account and is the one GameAccountForToken looks
      // up; the one at the account's top level is the user's session.
      games.push_back(
          {{"GameAccountId", gameRows.Int(0)}, {"sessionToken", gameRows.Text(1)}, {"AppId", gameRows.Int(2)}});
    }
    account["gameAccounts"] = std::move(games);
    auto credentials = Json::array();
    Statement credentialRows(db_,
                             "SELECT id, key, verified, type FROM identity_credentials WHERE user_id = ? ORDER BY id");
    credentialRows.Bind(1, user);
    while (credentialRows.Step()) {
      credentials.push_back({{"credentialId", credentialRows.Int(0)},
                             {"credentialKey", credentialRows.Text(1)},
                             {"verified", credentialRows.Int(2) != 0},
                             {"credentialType", credentialRows.Int(3)}});
    }
    account["credentials"] = std::move(credentials);
    return account;
  }

  // The common reply of the commands that leave the user signed in. Call it last, since it reads
  // the accounts and credentials as they stand at that moment.
  Json Success(std::int64_t user) { return Json{{"Successful", true}, {"ErrorCode", 0}, {"Account", Account(user)}}; }

  sqlite3* Db() const { return db_; }
  std::int64_t Now() const { return now_; }

 private:
  static std::int64_t Lifetime() {
    return std::chrono::duration_cast<std::chrono::seconds>(IdentityRoute::UserTokenLifetime).count();
  }

  sqlite3* db_;
  std::int64_t now_;
  // Empty until NewSession, ContinueSession or UserOfToken sets it; Account names this session in
  // the reply.
  std::string session_;
};

// Makes the user first and then adds the listed credentials one by one. A refusal halfway undoes
// the user, the credentials before it and the queued mail together.
Json CreateAccount(Action& action, const Json& body) {
  const auto credentials = body.find("credentials");
  if (credentials == body.end() || !credentials->is_array()) throw Refusal{RequestParseError};
  const std::int64_t user = action.NewUser();
  bool hasDevice = false;
  for (const auto& credential : *credentials) {
    if (!credential.is_object()) throw Refusal{RequestParseError};
    const auto type = IntOf(credential, "credentialType");
    const std::string key = TextOf(credential, "credentialKey");
    if (type == EmailCredentials) {
      const std::string password = TextOf(credential, "credentialValue");
      action.ValidateEmail(key, password);
      // Asked only for an email credential, since that is the one a confirmation mail goes out
      // for.
      if (IntOf(body, "confirmEmailTemplateId") <= 0) throw Refusal{NoEmailTemplateProvided};
      action.AddCredential(user, EmailCredentials, key, &password);
      action.Mail(key, "confirm", "Welcome to Pellmora. Your address is now linked to your account.");
    } else if (type == DeviceCredentials && !key.empty()) {
      action.AddCredential(user, DeviceCredentials, key, nullptr);
      hasDevice = true;
    } else {
      throw Refusal{RequestParseError};
    }
  }
  // A device key is required: an email address alone does not make an account.
  if (!hasDevice) throw Refusal{RequestParseError};
  action.NewGameAccount(user, IntOf(body, "appId"));
  return action.Success(user);
}

// Signs in by device key or by email and password. The other credential types are refused here and
// have their own connect commands.
Json Login(Action& action, const Json& body) {
  const auto credentials = body.find("credentials");
  if (credentials == body.end() || !credentials->is_object()) throw Refusal{RequestParseError};
  const auto type = IntOf(*credentials, "credentialType");
  const std::string key = TextOf(*credentials, "credentialKey");
  Statement find(action.Db(), "SELECT user_id, password_hash FROM identity_credentials WHERE type = ? AND key = ?");
  const bool found = find.Bind(1, type).Bind(2, key).Step();
  std::int64_t user = 0;
  if (type == EmailCredentials) {
    // A wrong password reads as an unknown address, so that a guess learns nothing about who plays.
    const std::string password = TextOf(*credentials, "credentialValue");
    // The found test has to come first, as the columns can be read only when a row is there.
    if (!found || find.IsNull(1) || !PasswordMatches(password, find.Text(1))) throw Refusal{UnknownEmail};
    user = find.Int(0);
  } else if (type == DeviceCredentials) {
    if (!found) throw Refusal{AccountNotFound};
    user = find.Int(0);
  } else {
    throw Refusal{RequestParseError};
  }
  // Comes after the credential has matched, so with a wrong password the reply does not reveal
  // that the account was deleted.
  action.RefuseDeleted(user);
  action.NewSession(user);
  action.EnsureGameAccount(user, IntOf(body, "appId"));
  return action.Success(user);
}

// Adds one more game account on every call, even when the user already has one for the app.
Json CreateGameAccount(Action& action, const Json& body) {
  const std::int64_t user = action.UserOfToken(TextOf(body, "sessionToken"));
  action.NewGameAccount(user, IntOf(body, "appId"));
  return action.Success(user);
}

Json Refresh(Action& action, const Json& body, std::int64_t* user) {
  *user = action.UserOfToken(TextOf(body, "sessionToken"));
  Statement overrides(action.Db(), "SELECT overrides FROM identity_users WHERE id = ?");
  overrides.Bind(1, *user).Step();
  Json reply = action.Success(*user);
  // Handed over as one JSON string, just as SetOverrides stored it, and not parsed into the reply.
  reply["overrides"] = overrides.Text(0);
  return reply;
}

// Adds a credential to the signed-in user. The session is checked before the credentials, so a
// dead token is reported ahead of a malformed request.
Json Attach(Action& action, const Json& body) {
  const std::int64_t user = action.UserOfToken(TextOf(body, "sessionToken"));
  const auto credentials = body.find("credentials");
  if (credentials == body.end() || !credentials->is_object()) throw Refusal{RequestParseError};
  const auto type = IntOf(*credentials, "credentialType");
  const std::string key = TextOf(*credentials, "credentialKey");
  const std::string value = TextOf(*credentials, "credentialValue");
  // One credential of each type per user. The table only keeps a type and key pair unique, so this
  // rule rests on the query here.
  Statement attached(action.Db(), "SELECT 1 FROM identity_credentials WHERE user_id = ? AND type = ?");
  if (attached.Bind(1, user).Bind(2, type).Step()) throw Refusal{CredentialTypeAlreadyAttached};
  if (type == EmailCredentials) {
    action.ValidateEmail(key, value);
    action.AddCredential(user, EmailCredentials, key, &value);
    action.Mail(key, "confirm", "Welcome to Pellmora. Your address is now linked to your account.");
  } else if (!key.empty()) {
    action.AddCredential(user, static_cast<int>(type), key, nullptr);
  } else {
    throw Refusal{RequestParseError};
  }
  action.EnsureGameAccount(user, IntOf(body, "appId"));
  return action.Success(user);
}

// Stores a one-time reset entry for the address's user and mails the link that
// ChangePasswordWithToken redeems.
Json ResetPassword(Action& action, const Json& body) {
  const std::string email = TextOf(body, "email");
  Statement find(action.Db(), "SELECT user_id FROM identity_credentials WHERE type = ? AND key = ?");
  if (!find.Bind(1, EmailCredentials).Bind(2, email).Step()) throw Refusal{UnknownEmail};
  const std::int64_t user = find.Int(0);
  action.RefuseDeleted(user);
  // The token finds the entry and the hash is compared with it; both have to come back for the
  // change to go through.
  const std::string token = RandomToken();
  const std::string hash = RandomToken();
  Statement insert(action.Db(),
                   "INSERT INTO identity_reset_tokens (token_digest, hash, user_id, expires) VALUES (?, ?, ?, ?)");
  const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(IdentityRoute::ResetTokenLifetime).count();
  insert.Bind(1, Sha256(token)).Bind(2, Sha256(hash)).Bind(3, user).Bind(4, action.Now() + lifetime).Step();
  action.Mail(email, "recover",
              std::string("Tap to choose a new password: ") + IdentityRoute::ResetLinkPrefix + "token=" + token +
                  "&hash=" + hash);
  // The token and hash travel only in the mail: in the reply they would let
  // anyone who asks a reset for an address change that player's password.
  return Json{{"Successful", true}, {"ErrorCode", 0}, {"Hash", ""}, {"Token", ""}};
}

// Redeems a reset link: sets the new password, signs the user in and returns the account as a
// login would.
Json ChangePassword(Action& action, const Json& body) {
  const std::string password = TextOf(body, "password");
  if (password.empty()) throw Refusal{NoPasswordProvided};
  Statement find(action.Db(), "SELECT user_id, expires, used, hash FROM identity_reset_tokens WHERE token_digest = ?");
  // The lookup runs first because the other tests read its row. An entry whose expiry equals the
  // current second still counts.
  if (!find.Bind(1, Sha256(TextOf(body, "token"))).Step() || find.Int(2) != 0 || find.Int(1) < action.Now() ||
      find.Text(3) != Sha256(TextOf(body, "hash"))) {
    throw Refusal{AccountRecoveryFailed};
  }
  const std::int64_t user = find.Int(0);
  action.RefuseDeleted(user);
  // Marked in the same transaction as the password change, so a link works once and a change that
  // fails does not use it up.
  Statement used(action.Db(), "UPDATE identity_reset_tokens SET used = 1 WHERE token_digest = ?");
  used.Bind(1, Sha256(TextOf(body, "token"))).Step();
  Statement update(action.Db(), "UPDATE identity_credentials SET password_hash = ? WHERE user_id = ? AND type = ?");
  // Touches the email credential alone; a device key or a network credential carries no password.
  update.Bind(1, HashPassword(password)).Bind(2, user).Bind(3, EmailCredentials).Step();
  action.NewSession(user);
  action.EnsureGameAccount(user, IntOf(body, "appId"));
  return action.Success(user);
}

// Takes both the user's session token and the token of one of that user's game accounts.
Json Delete(Action& action, const Json& body) {
  const std::int64_t user = action.UserOfToken(TextOf(body, "UserSessionToken"));
  Statement game(action.Db(), "SELECT 1 FROM identity_game_accounts WHERE user_id = ? AND session_token = ?");
  if (!game.Bind(1, user).Bind(2, TextOf(body, "GameSessionToken")).Step()) throw Refusal{InvalidUserSessionToken};
  // The rows stay and only the flag changes. The user's credentials thus remain taken: a login
  // with them reports a deleted account, and signing up with them again is refused as a duplicate.
  Statement mark(action.Db(), "UPDATE identity_users SET deleted = 1 WHERE id = ?");
  mark.Bind(1, user).Step();
  return Json{{"Successful", true}, {"ErrorCode", 0}};
}

// A social network's connect: how its token is told and which body key, if
// any, must name the same network user.
struct Network {
  const char* Provider;
  // Both Facebook commands use the same type, so one subject is the same credential whichever of
  // them sent it.
  int CredentialType;
  const char* UserIdKey;
};

// The credential attached to the active user, or the user who already holds
// it signed in on this device, or a new user made for it.
Json Connect(Action& action, const Json& body, const Network& network,
             const Platform::SignIn::SignInTokenSigner* signer) {
  // There is no signer when the route was built without a key, and then all the connect commands
  // are refused.
  if (signer == nullptr) throw Refusal{RequestParseError};
  const auto subject = signer->Read(network.Provider, TextOf(body, "AuthToken"), action.Now());
  if (!subject) throw Refusal{RequestParseError};
  // The id has to come as a JSON integer and is compared as decimal text: 42 must equal the
  // subject "42".
  if (network.UserIdKey != nullptr && std::to_string(IntOf(body, network.UserIdKey)) != *subject) {
    throw Refusal{RequestParseError};
  }
  const std::int64_t appId = IntOf(body, "AppId");
  const std::string userToken = TextOf(body, "UserSessionToken");
  Statement holder(action.Db(), "SELECT user_id FROM identity_credentials WHERE type = ? AND key = ?");
  // The holder is looked up before the active user's token is considered, so a network account
  // that is already linked leads to its own user and is not moved to the active one.
  if (holder.Bind(1, network.CredentialType).Bind(2, *subject).Step()) {
    const std::int64_t user = holder.Int(0);
    action.RefuseDeleted(user);
    // Another device's user signs in here: a fresh session, as a login gives.
    if (!action.ContinueSession(user, userToken)) action.NewSession(user);
    action.EnsureGameAccount(user, appId);
    Json reply = action.Success(user);
    reply["NewAccount"] = false;
    return reply;
  }
  // The credential is new but someone is signed in: it joins that user, unless the user already
  // has one of this type.
  if (!userToken.empty()) {
    const std::int64_t user = action.UserOfToken(userToken);
    Statement attached(action.Db(), "SELECT 1 FROM identity_credentials WHERE user_id = ? AND type = ?");
    if (attached.Bind(1, user).Bind(2, network.CredentialType).Step()) throw Refusal{CredentialTypeAlreadyAttached};
    action.AddCredential(user, network.CredentialType, *subject, nullptr);
    action.EnsureGameAccount(user, appId);
    Json reply = action.Success(user);
    reply["NewAccount"] = false;
    return reply;
  }
  // Nobody holds the credential and no token came along, so a user is made with the network as the
  // only credential. Unlike CreateAccount, this asks for no device key.
  const std::int64_t user = action.NewUser();
  action.AddCredential(user, network.CredentialType, *subject, nullptr);
  action.NewGameAccount(user, appId);
  Json reply = action.Success(user);
  reply["NewAccount"] = true;
  return reply;
}

}  // namespace

// An empty key leaves the signer null, which Connect checks. The tables are brought up to date
// here, before a request can use them.
IdentityRoute::IdentityRoute(ServiceStore& store, const std::string& signInKey)
    : store_(store),
      signIn_(signInKey.empty() ? nullptr : std::make_unique<Platform::SignIn::SignInTokenSigner>(signInKey)) {
  store_.MigrateSchema("identity", kMigrations);
}

// Defined where SignInTokenSigner is a complete type, as destroying the pointer to it requires.
IdentityRoute::~IdentityRoute() = default;

// Wrong method gives 405 and an unknown action 404, both as plain text; an unreadable body and
// refused commands answer 200 with an error code.
ServiceReply IdentityRoute::Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now) {
  if (request.Method != "POST") return {405, "text/plain", "POST a command"};
  const std::string name = request.QueryValue("Action");
  const auto body = Json::parse(request.Body, nullptr, false);
  // The parse is told not to throw, so bad JSON comes back as a discarded value. The commands look
  // keys up with find, which needs an object.
  if (body.is_discarded() || !body.is_object()) return Refused(RequestParseError);
  const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  Json reply;
  bool known = true;
  try {
    store_.Transact([&](sqlite3* db) {
      Action action(db, seconds);
      std::int64_t user = 0;
      if (name == "CreateAccount") {
        reply = CreateAccount(action, body);
      } else if (name == "Login") {
        reply = Login(action, body);
      } else if (name == "CreateGameAccount") {
        reply = CreateGameAccount(action, body);
      } else if (name == "RefreshAccount") {
        reply = Refresh(action, body, &user);
      } else if (name == "AttachCredentials") {
        reply = Attach(action, body);
      } else if (name == "ResetPassword") {
        reply = ResetPassword(action, body);
      } else if (name == "ChangePasswordWithToken") {
        reply = ChangePassword(action, body);
      } else if (name == "DeleteAccount") {
        reply = Delete(action, body);
      } else if (name == "FacebookConnect") {
        reply = Connect(action, body, {"facebook", FacebookCredentials, "FacebookUserId"}, signIn_.get());
      } else if (name == "FacebookConnectLimited") {
        reply = Connect(action, body, {"facebooklimited", FacebookCredentials, "FacebookUserId"}, signIn_.get());
      } else if (name == "AppleConnect") {
        reply = Connect(action, body, {"apple", AppleCredentials, nullptr}, signIn_.get());
      } else if (name == "GoogleConnect") {
        reply = Connect(action, body, {"google", GoogleCredentials, nullptr}, signIn_.get());
      } else {
        known = false;
      }
    });
  } catch (const Refusal& refusal) {
    return Refused(refusal.Code);
  }
  if (!known) return {404, "text/plain", "Unknown identity action"};
  // Built only after Transact has returned, so a success is not reported for work that failed to
  // go through.
  return Answer(reply);
}

// Replaces the text that RefreshAccount returns as "overrides". An id that matches no user changes
// nothing and raises no error.
void IdentityRoute::SetOverrides(std::int64_t userAccountId, const std::string& overrides) {
  store_.Transact([&](sqlite3* db) {
    Statement update(db, "UPDATE identity_users SET overrides = ? WHERE id = ?");
    update.Bind(1, overrides).Bind(2, userAccountId).Step();
  });
}

// Lists the queued mails, oldest first, without removing them, so a later call returns the same
// ones again.
std::vector<IdentityRoute::Mail> IdentityRoute::Outbox() const {
  std::vector<Mail> mails;
  store_.Transact([&](sqlite3* db) {
    Statement rows(db, "SELECT address, kind, body FROM identity_outbox ORDER BY id");
    while (rows.Step()) mails.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
  });
  return mails;
}

// None for an unknown token and for one whose user is deleted. Game tokens have no expiry column,
// so time plays no part.
std::optional<std::int64_t> IdentityRoute::GameAccountForToken(const std::string& gameSessionToken) const {
  std::optional<std::int64_t> id;
  store_.Transact([&](sqlite3* db) {
    Statement find(db,
                   "SELECT g.id FROM identity_game_accounts g JOIN identity_users u ON u.id = g.user_id"
                   " WHERE g.session_token = ? AND u.deleted = 0");
    if (find.Bind(1, gameSessionToken).Step()) id = find.Int(0);
  });
  return id;
}

// Checks that the user session and the game account belong to the same user. Unknown covers an
// empty or unrecognised token, another user's game account and a deleted user.
IdentityRoute::UserSession IdentityRoute::UserSessionOf(const std::string& userSessionToken, std::int64_t gameAccountId,
                                                        std::chrono::system_clock::time_point now) {
  if (userSessionToken.empty()) return UserSession::Unknown;
  UserSession state = UserSession::Unknown;
  store_.Transact([&](sqlite3* db) {
    Statement find(db,
                   "SELECT s.expires FROM identity_sessions s JOIN identity_users u ON u.id = s.user_id"
                   " JOIN identity_game_accounts g ON g.user_id = u.id"
                   " WHERE s.token = ? AND g.id = ? AND u.deleted = 0");
    // This return leaves only the lambda; state keeps the Unknown it started with.
    if (!find.Bind(1, userSessionToken).Bind(2, gameAccountId).Step()) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    state = find.Int(0) < seconds ? UserSession::Expired : UserSession::Valid;
    // Only a live session is extended; an expired one stays expired, and the player has to sign in
    // again.
    if (state == UserSession::Valid) RenewSession(db, userSessionToken, seconds);
  });
  return state;
}

// Works on the caller's database handle, so it can run inside a transaction that is already open.
// An unknown game account counts as not deleted.
bool IdentityRoute::IsGameAccountDeleted(sqlite3* db, std::int64_t gameAccountId) {
  Statement find(db,
                 "SELECT u.deleted FROM identity_game_accounts g JOIN identity_users u ON u.id = g.user_id"
                 " WHERE g.id = ?");
  return find.Bind(1, gameAccountId).Step() && find.Int(0) != 0;
}

}  // namespace Vevidu::Tools::LocalServices
