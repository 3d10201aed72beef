#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

// The reply of a social network's connect: the account the credential now
// belongs to, which may be another than the active one.
struct AccountConnectResult : AccountReplyResponse {
  // Set by the account manager: the reply's account is not the active one.
  bool DidSwitchAccounts = false;
  // The service made a new user account for the credential.
  bool IsNewAccount = false;
};

// The base of the four social network connects: one credential from a
// network's SDK attached to a user account. Their keys, unlike most identity
// actions', are upper camel case.
class AccountConnectCommand : public BaseAccountCommand {
 public:
  std::string PostBody() const final;

  std::int64_t AppId = 0;
  std::string AppVersion;
  std::string AuthToken;
  std::optional<std::string> GameSessionToken;
  std::optional<std::string> UserSessionToken;

 protected:
  // The network's own keys, written after "AuthToken"; none by default.
  virtual void WriteNetworkKeys(Common::JsonValue& /*body*/) const {}
  // Reads the reply into `response`; unreadable text gives 1003 with its log line.
  void ReadConnectReply(std::string_view text, AccountConnectResult& response, Engine::Logger& log) const;
};

}  // namespace Vevidu::Services::Accounts
