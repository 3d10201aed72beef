#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct DeleteUserAccountResult : BaseAccountResponse {};

// "DeleteAccount"; its keys, unlike the other identity actions', are upper camel case.
class DeleteUserAccountCommand : public BaseAccountCommand {
 public:
  std::string ActionName() const override { return "DeleteAccount"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::int64_t AppId = 0;
  std::optional<std::string> AppVersion;
  std::optional<std::string> GameSessionToken;
  std::optional<std::string> UserSessionToken;
};

}  // namespace Vevidu::Services::Accounts
