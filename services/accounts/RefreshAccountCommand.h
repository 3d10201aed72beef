#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct RefreshAccountResult : BaseAccountResponse {
  std::optional<UserAccount> UpdatedUserAccount;
  // Copied from the command, never read from the reply.
  std::int64_t ImpersonatedId = 0;
  // The reply's "overrides"; "" when missing.
  std::string PlayerOverrides;
};

// "RefreshAccount": the signed-in user's account as the service holds it now,
// with the player overrides the service keeps for it.
class RefreshAccountCommand : public BaseAccountCommand {
 public:
  RefreshAccountCommand(std::int64_t appId, std::optional<std::string> sessionToken,
                        std::optional<std::string> experimentState);

  std::string ActionName() const override { return "RefreshAccount"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::int64_t _AppId = 0;
  std::optional<std::string> _SessionToken;
  // 0: none.
  std::int64_t _ImpersonateId = 0;
  std::optional<std::string> _ExperimentState;
};

}  // namespace Vevidu::Services::Accounts
