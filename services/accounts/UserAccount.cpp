/*
 * Turns the identity service's JSON account into memory and back, and answers questions over its
 * two lists. Parse reads the account's own fields first, then passes each list element through a
 * Put method, so a repeated id replaces the earlier entry instead of adding one. The lookups walk
 * the lists front to back, so list order settles which entry wins. Pointers they return lead into
 * the account's own vectors and hold only until those vectors change.
 */
#include "services/accounts/UserAccount.h"

#include <algorithm>

#include "common/DictionaryExtensions.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.UserAccount"); }

// A linear search by whatever `id` extracts. A match is overwritten where it stands, so ids 7, 9
// and then 7 again leave the newer 7 in front of 9.
template <class T, class Id>
void PutById(std::vector<T>& list, T item, Id id) {
  const auto found = std::find_if(list.begin(), list.end(), [&](const T& other) { return id(other) == id(item); });
  if (found != list.end()) {
    *found = std::move(item);
  } else {
    list.push_back(std::move(item));
  }
}

}  // namespace

UserAccount UserAccount::Parse(const Common::JsonValue& map) {
  using Common::DictionaryExtensions;
  UserAccount account;
  // Read before the lists, because each child below is stamped with this id.
  account.UserAccountId = DictionaryExtensions::SafeGetLong(map, "AccountId");
  account.SessionToken = DictionaryExtensions::SafeGetString(map, "sessionToken");
  // An expiry that falls back to MinValue lies in the past, so TokenExpired then reports the token
  // as expired.
  account.SessionTokenExpires =
      DictionaryExtensions::SafeGetDateTime(map, "sessionTokenExpires", Common::DateTime::MinValue());
  // A list that is absent or not an array leaves the vector empty; the rest of the account is
  // still read.
  if (const auto* games = DictionaryExtensions::SafeGetList(map, "gameAccounts"); games && games->is_array()) {
    for (const auto& element : *games) {
      if (!element.is_object()) {
        Log().Error("Incorrect game account format");
        continue;
      }
      auto game = GameAccount::Parse(element);
      // The owner comes from the enclosing account, whatever the element's own parse left in the
      // field.
      game.UserAccountId = account.UserAccountId;
      account.PutGameAccount(std::move(game));
    }
  }
  if (const auto* credentials = DictionaryExtensions::SafeGetList(map, "credentials");
      credentials && credentials->is_array()) {
    for (const auto& element : *credentials) {
      if (!element.is_object()) {
        Log().Error("Incorrect credential format");
        continue;
      }
      auto credential = UserAccountCredentials::Parse(element);
      credential.UserAccountId = account.UserAccountId;
      account.PutCredential(std::move(credential));
    }
  }
  return account;
}

// Writes under the same keys that Parse reads, so a saved account can be loaded again.
Common::JsonValue UserAccount::Serialize() const {
  Common::JsonValue map = Common::JsonValue::object();
  map["AccountId"] = UserAccountId;
  map["sessionToken"] = SessionToken;
  // Integer division cuts toward zero, before and after the epoch alike.
  map["sessionTokenExpires"] =
      (SessionTokenExpires.Ticks() - Common::DateTime::UnixEpochTicks) / Common::TimeSpan::TicksPerSecond;
  // Starting from array() keeps an account without games as an empty array, which Parse accepts as
  // a list.
  auto games = Common::JsonValue::array();
  for (const auto& game : GameAccounts) games.push_back(game.Serialize());
  map["gameAccounts"] = std::move(games);
  auto credentials = Common::JsonValue::array();
  for (const auto& credential : AccountCredentials) credentials.push_back(credential.Serialize());
  map["credentials"] = std::move(credentials);
  return map;
}

void UserAccount::PutGameAccount(GameAccount account) {
  PutById(GameAccounts, std::move(account), [](const GameAccount& game) { return game.GameAccountId; });
}

void UserAccount::PutCredential(UserAccountCredentials credential) {
  PutById(AccountCredentials, std::move(credential),
          [](const UserAccountCredentials& other) { return other.CredentialId; });
}

// Null when the id is not held. A later PutGameAccount may overwrite the entry or move the whole
// vector, so don't keep the pointer across one.
const GameAccount* UserAccount::FindGameAccount(std::int64_t gameAccountId) const {
  for (const auto& game : GameAccounts)
    if (game.GameAccountId == gameAccountId) return &game;
  return nullptr;
}

std::vector<GameAccount> UserAccount::GetAccountsByAppId(std::int64_t appId) const {
  std::vector<GameAccount> accounts;
  for (const auto& game : GameAccounts)
    if (game.AppId == appId) accounts.push_back(game);
  return accounts;
}

// `gameId` is matched against AppId. The strict comparison keeps the earlier entry on a tie:
// creation days 3, 5 and 5 give the second one.
std::optional<GameAccount> UserAccount::GetMostRecentAccountForGameId(std::int64_t gameId) const {
  const GameAccount* latest = nullptr;
  for (const auto& game : GameAccounts) {
    if (game.AppId == gameId && (latest == nullptr || game.CreatedOn > latest->CreatedOn)) latest = &game;
  }
  if (latest == nullptr) return std::nullopt;
  return *latest;
}

std::string UserAccount::Email() const {
  const auto* email = GetFirstCredential(UserAccountCredentialType::EmailCredentials);
  return email ? email->CredentialKey : "None";
}

// Strictly later, so a token is still good at the exact instant of its expiry.
bool UserAccount::TokenExpired() const { return Common::DateTime::UtcNow() > SessionTokenExpires; }

bool UserAccount::HasActiveNonDeviceCredential() const {
  return std::any_of(AccountCredentials.begin(), AccountCredentials.end(), [](const UserAccountCredentials& c) {
    return c.CredentialType != UserAccountCredentialType::DeviceCredentials;
  });
}

const UserAccountCredentials* UserAccount::GetFirstCredential(UserAccountCredentialType type) const {
  for (const auto& credential : AccountCredentials)
    if (credential.CredentialType == type) return &credential;
  return nullptr;
}

std::string UserAccount::GetAccountCredentialsTypeForStats() const {
  using Type = UserAccountCredentialType;
  // The order is the priority, since one account can hold several kinds: e-mail plus Facebook
  // reports "facebook". An account with only device or unknown credentials falls through to
  // "guest".
  const std::pair<Type, std::string_view> order[] = {
      {Type::FacebookCredentials, STAT_CREDENTIAL_TYPE_FACEBOOK},
      {Type::EmailCredentials, STAT_CREDENTIAL_TYPE_EMAIL},
      {Type::GoogleCredentials, STAT_CREDENTIAL_TYPE_GOOGLE},
      {Type::AppleCredentials, STAT_CREDENTIAL_TYPE_APPLE},
  };
  for (const auto& [type, name] : order)
    if (GetFirstCredential(type)) return std::string(name);
  return std::string(STAT_CREDENTIAL_TYPE_GUEST);
}

// Has its own priority, unlike the one for stats: an account with both Apple and Facebook is
// described by its Apple credential here but counted as "facebook" there.
std::string UserAccount::GetActiveAccountDescriptionText() const {
  using Type = UserAccountCredentialType;
  for (const auto type :
       {Type::AppleCredentials, Type::GoogleCredentials, Type::EmailCredentials, Type::FacebookCredentials}) {
    if (const auto* credential = GetFirstCredential(type)) return credential->GetAccountDescriptionText();
  }
  return Common::Loc::alize(Common::Loc::GeneralSheet, "account_login_info_unknown");
}

}  // namespace Vevidu::Services::Accounts
