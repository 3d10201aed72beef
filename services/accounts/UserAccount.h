#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "services/accounts/GameAccount.h"
#include "services/accounts/UserAccountCredentials.h"

namespace Vevidu::Services::Accounts {

// A person as the identity service knows them: a user session token, the
// credentials and one game account per game played. The JSON form is the
// same in the service's replies and in the identity file.
struct UserAccount {
  static constexpr std::string_view STAT_CREDENTIAL_TYPE_FACEBOOK = "facebook";
  static constexpr std::string_view STAT_CREDENTIAL_TYPE_EMAIL = "email";
  static constexpr std::string_view STAT_CREDENTIAL_TYPE_GOOGLE = "google";
  static constexpr std::string_view STAT_CREDENTIAL_TYPE_APPLE = "apple";
  static constexpr std::string_view STAT_CREDENTIAL_TYPE_GUEST = "guest";

  std::int64_t UserAccountId = 0;
  // Not carried by the JSON form.
  Common::DateTime CreatedOn;
  std::int32_t Status = 0;
  Common::DateTime StatusDate;
  std::int32_t StatusCount = 0;
  std::string SessionToken;
  Common::DateTime SessionTokenExpires;
  // Unique by id, in the order read; a later duplicate takes the earlier one's place.
  std::vector<GameAccount> GameAccounts;
  std::vector<UserAccountCredentials> AccountCredentials;

  // Never fails on its lists: an element that is not an object is skipped with an error line.
  static UserAccount Parse(const Common::JsonValue& map);
  // The expiry as whole Unix seconds, cut toward zero; credential values are left out.
  Common::JsonValue Serialize() const;

  void PutGameAccount(GameAccount account);
  void PutCredential(UserAccountCredentials credential);
  const GameAccount* FindGameAccount(std::int64_t gameAccountId) const;

  std::vector<GameAccount> GetAccountsByAppId(std::int64_t appId) const;
  // The first game account of the app in the order read, since the JSON
  // form carries no creation date (the latest date would win otherwise).
  std::optional<GameAccount> GetMostRecentAccountForGameId(std::int64_t gameId) const;
  // The first e-mail credential's address, or "None".
  std::string Email() const;
  bool TokenExpired() const;
  // An unknown-type credential counts.
  bool HasActiveNonDeviceCredential() const;
  const UserAccountCredentials* GetFirstCredential(UserAccountCredentialType type) const;
  std::string GetAccountCredentialsTypeForStats() const;
  std::string GetActiveAccountDescriptionText() const;
};

}  // namespace Vevidu::Services::Accounts
