#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/accounts/BaseAccountCommand.h"

namespace Vevidu::Services::Accounts {

struct AttachCredentialsResult : AccountReplyResponse {};

// "AttachCredentials": one more credential on the signed-in user's account.
class AttachCredentialsCommand : public BaseAccountCommand {
 public:
  std::string ActionName() const override { return "AttachCredentials"; }
  std::string PostBody() const override;
  std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const override;

  std::int64_t AppId = 0;
  UserAccountCredentialType CredentialType = UserAccountCredentialType::UnknownCredentialType;
  std::optional<std::string> CredentialKey;
  std::optional<std::string> CredentialValue;
  std::optional<std::string> SessionToken;
};

}  // namespace Vevidu::Services::Accounts
