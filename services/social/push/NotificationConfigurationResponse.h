#pragma once

#include <memory>
#include <string_view>

#include "services/social/BaseSocialCommand.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

// The reply of the three "Notifications" commands: only the common
// `Successful` and `ErrorCode`.
struct NotificationConfigurationResponse : BaseSocialCommandResponse {
  // The reply convention alone; a reply that is not a JSON object gives 1003.
  static std::shared_ptr<NotificationConfigurationResponse> Parse(std::string_view text, Engine::Logger& log);
};

}  // namespace Vevidu::Services::Social
