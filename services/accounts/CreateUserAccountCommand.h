#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct CreateUserAccountResult : AccountReplyResponse {};

// "CreateAccount": a new user account with a new device credential, and an
// e-mail credential when an address is given.
class CreateUserAccountCommand : public BaseAccountCommand {
 public:
  // The id of the confirmation mail the service sends for an e-mail account.
  static constexpr std::int32_t ConfirmEmailTemplateId = 1;

  // Draws the new device credential's key.
  CreateUserAccountCommand(std::int64_t appId, std::optional<std::string> experimentState,
                           std::optional<std::string> appVersion, std::optional<std::string> email,
                           std::optional<std::string> password);

  std::string ActionName() const override { return "CreateAccount"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  const std::string& DeviceCredentialKey() const { return deviceCredentialKey_; }

  std::int64_t _AppId = 0;
  std::optional<std::string> _Email;
  std::optional<std::string> _Password;
  std::optional<std::string> _ExperimentState;
  std::optional<std::string> _AppVersion;

 private:
  std::string deviceCredentialKey_;
};

}  // namespace Vevidu::Services::Accounts
