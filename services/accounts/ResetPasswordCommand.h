#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct ResetPasswordResult : BaseAccountResponse {
  std::string Hash;
  std::string Token;
};

// "ResetPassword": asks the service to mail a recovery link that leads back into the game.
class ResetPasswordCommand : public BaseAccountCommand {
 public:
  std::string ActionName() const override { return "ResetPassword"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::int64_t AppId = 0;
  std::optional<std::string> Email;
};

}  // namespace Vevidu::Services::Accounts
