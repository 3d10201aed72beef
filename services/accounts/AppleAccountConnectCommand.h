#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/accounts/AccountConnectCommand.h"

namespace Vevidu::Services::Accounts {

struct AppleConnectResult : AccountConnectResult {};

// "AppleConnect": a Sign in with Apple authorization code.
class AppleAccountConnectCommand : public AccountConnectCommand {
 public:
  std::string ActionName() const override { return "AppleConnect"; }
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Accounts
