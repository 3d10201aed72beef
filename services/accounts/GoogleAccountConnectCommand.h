#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/accounts/AccountConnectCommand.h"

namespace Vevidu::Services::Accounts {

struct GoogleConnectResult : AccountConnectResult {};

// "GoogleConnect": a Google token with its authorization code.
class GoogleAccountConnectCommand : public AccountConnectCommand {
 public:
  std::string ActionName() const override { return "GoogleConnect"; }
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::string AuthCode;

 protected:
  void WriteNetworkKeys(Common::JsonValue& body) const override;
};

}  // namespace Vevidu::Services::Accounts
