#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/social/BaseSocialCommand.h"

namespace Vevidu::Services::Social {

// Registers the device's push token with the player's social profile.
class RegisterNotificationTokenCommand : public BaseSocialCommand {
 public:
  std::string Token;

  std::string ActionName() const override { return "Notifications"; }
  std::string PostBody() const override;
  // A `NotificationConfigurationResponse` for any reply text.
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
