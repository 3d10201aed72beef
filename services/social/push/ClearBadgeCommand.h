#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/social/BaseSocialCommand.h"

namespace Vevidu::Services::Social {

// Asks the social service to clear the app's badge count on the player's devices.
class ClearBadgeCommand : public BaseSocialCommand {
 public:
  std::string ActionName() const override { return "Notifications"; }
  std::string PostBody() const override;
  // A `NotificationConfigurationResponse` for any reply text.
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
