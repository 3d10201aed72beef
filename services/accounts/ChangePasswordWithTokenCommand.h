#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct ChangePasswordResult : AccountReplyResponse {
  // Set by the account manager, never by the parse.
  bool DidSwitchAccounts = false;
};

// "ChangePasswordWithToken": a new password with the reset token and hash
// that the recovery mail's link carried.
class ChangePasswordWithTokenCommand : public BaseAccountCommand {
 public:
  std::string ActionName() const override { return "ChangePasswordWithToken"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::optional<std::string> Token;
  std::optional<std::string> Hash;
  std::optional<std::string> NewPassword;
  std::int64_t AppId = 0;
  std::optional<std::string> SessionToken;
};

}  // namespace Vevidu::Services::Accounts
