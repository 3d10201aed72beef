#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct LoginUserAccountResult : AccountReplyResponse {
  // Set by the account manager, never by the parse.
  bool DidSwitchAccounts = false;
};

// "Login", by e-mail and password or, for recovery, by the device credential's key.
class LoginToAccountCommand : public BaseAccountCommand {
 public:
  LoginToAccountCommand(std::int64_t appId, std::optional<std::string> email, std::optional<std::string> password,
                        std::optional<std::string> sessionToken = std::nullopt);
  // The device form.
  LoginToAccountCommand(std::int64_t appId, std::string deviceCredentialKey);

  std::string ActionName() const override { return "Login"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::int64_t _AppId = 0;
  std::optional<std::string> _Email;
  std::optional<std::string> _Password;
  std::optional<std::string> _DeviceId;
  std::optional<std::string> _SessionToken;
};

}  // namespace Vevidu::Services::Accounts
