#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/accounts/AccountConnectCommand.h"

namespace Vevidu::Services::Accounts {

struct FacebookLimitedUserAccountResult : AccountConnectResult {};

// "FacebookConnectLimited": a Facebook Limited Login's authentication token.
class FacebookLimitedConnectCommand : public AccountConnectCommand {
 public:
  std::string ActionName() const override { return "FacebookConnectLimited"; }
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::int64_t FacebookUserId = 0;

 protected:
  void WriteNetworkKeys(Common::JsonValue& body) const override;
};

}  // namespace Vevidu::Services::Accounts
