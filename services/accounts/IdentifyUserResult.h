#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/accounts/GameAccount.h"
#include "services/accounts/LocalUserAccountState.h"
#include "services/accounts/UserAccount.h"

namespace Vevidu::Services::Accounts {

enum class IdentifyUserResultCode : std::int32_t {
  NewInstall = 0,
  HasUserAccountButNoneActive = 1,
  // Never produced by the identify flow.
  HasUserAccountButNoActiveGameAccount = 2,
  ActiveAccount = 3,
  ErrorOccurred = 4,
};

// What the identify flow decided: who the player is, or the code of the step that failed.
struct IdentifyUserResult {
  IdentifyUserResultCode ResultCode = IdentifyUserResultCode::NewInstall;
  std::optional<LocalUserAccountState> LocalAccountState;
  std::optional<UserAccount> ActiveAccount;
  std::optional<GameAccount> ActiveGameAccount;
  std::int32_t ErrorCode = 0;
  // The refresh reply's "overrides", when the account was refreshed.
  std::string PlayerOverrides;
};

}  // namespace Vevidu::Services::Accounts
