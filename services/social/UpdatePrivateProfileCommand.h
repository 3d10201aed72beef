#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/social/UpdateScreenNameCommand.h"

namespace Vevidu::Services::Social {

// The private name and picture a sign-in provider gave; answers with the new profile.
class UpdatePrivateProfileCommand : public BaseSocialCommand {
 public:
  std::string PrivateName;
  // Sent only when not empty.
  std::string PrivateAvatarUrl;

  std::string ActionName() const override { return "UpdatePrivateProfile"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
