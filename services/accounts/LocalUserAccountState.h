#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "services/accounts/UserAccount.h"

namespace Vevidu::Services::Accounts {

// Everything the device remembers about identity: the user accounts it has
// used, the active one, and per application the game account last active.
struct LocalUserAccountState {
  // Unique by id, in the order read or added.
  std::vector<UserAccount> KnownUserAccounts;
  // -1 when none.
  std::int64_t ActiveUserAccount = -1;
  // App id to game-account id, in the order read or added.
  std::vector<std::pair<std::int64_t, std::int64_t>> ActiveGameAccounts;

  // Strict, unlike the account readers: throws (std::runtime_error) when
  // "KnownUserAccounts" is not a list of objects or "ActiveGameAccounts" is
  // not an object of decimal app ids to integers.
  static LocalUserAccountState Parse(const Common::JsonValue& map);
  // The identity file's text.
  std::string Serialize() const;

  const UserAccount* FindKnownAccount(std::int64_t userAccountId) const;
  void PutKnownAccount(UserAccount account);
  // The remembered game account of the app; none when the app has no entry.
  const std::int64_t* ActiveGameAccountFor(std::int64_t appId) const;
  void SetActiveGameAccount(std::int64_t appId, std::int64_t gameAccountId);
};

}  // namespace Vevidu::Services::Accounts
