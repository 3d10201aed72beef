#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct CreateGameAccountResult : AccountReplyResponse {};

// "CreateGameAccount": a game account of this app for the signed-in user.
class CreateGameAccountCommand : public BaseAccountCommand {
 public:
  CreateGameAccountCommand(std::int64_t appId, std::optional<std::string> sessionToken,
                           std::optional<std::string> appVersion, std::optional<std::string> experimentState);

  std::string ActionName() const override { return "CreateGameAccount"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::int64_t _AppId = 0;
  std::optional<std::string> _SessionToken;
  std::optional<std::string> _ExperimentState;
  std::optional<std::string> _AppVersion;
};

}  // namespace Vevidu::Services::Accounts
