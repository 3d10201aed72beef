#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Json.h"
#include "services/accounts/GameAccount.h"
#include "services/accounts/ServiceCommand.h"
#include "services/accounts/ServiceCommandResult.h"
#include "services/accounts/ServiceResponse.h"
#include "services/accounts/UserAccount.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Accounts {

// The reply base of the identity commands.
struct BaseAccountResponse : ServiceResponse {};

// A reply that may carry the account and, within it, the game account of the command's app.
struct AccountReplyResponse : BaseAccountResponse {
  std::optional<GameAccount> NewGameAccount;
  std::optional<UserAccount> UpdatedUserAccount;
};

// The base of the identity commands. Unlike the other services' commands,
// each identity command writes every key of its body itself: the manager
// stamps nothing. The body keys' case is part of the wire and differs by action.
class BaseAccountCommand : public ServiceCommand {
 protected:
  // How a reply's "Account" is taken.
  enum class AccountRead {
    IfObject,    // only an object is read; anything else leaves no account
    UnlessNull,  // present and not null must be an object, or the reply is unreadable (throws)
  };

  // The device facts every identity body carries, as the platform reports them.
  static std::string DeviceId();
  static std::string Platform();
  static std::string DeviceModel();
  // An absent text is written as null.
  static Common::JsonValue TextOrNull(const std::optional<std::string>& text);

  // Reads "Account" into `response` and picks its game account of `appId`.
  static void ReadAccount(const Common::JsonValue& reply, std::int64_t appId, AccountRead how,
                          AccountReplyResponse& response);
};

using AccountCommandResult = ServiceCommandResult;

}  // namespace Vevidu::Services::Accounts
