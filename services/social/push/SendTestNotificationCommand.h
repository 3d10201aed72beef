#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/social/BaseSocialCommand.h"

namespace Vevidu::Services::Social {

// Asks the social service to push a notification to the player's devices
// after a delay; the developer tools use it.
class SendTestNotificationCommand : public BaseSocialCommand {
 public:
  std::string Body;
  std::string Title;
  // Seconds.
  std::int32_t Delay = 0;

  std::string ActionName() const override { return "Notifications"; }
  std::string PostBody() const override;
  // A `NotificationConfigurationResponse` for any reply text.
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;
};

}  // namespace Vevidu::Services::Social
