/*
 * Reads a notification reply into a new response object.
 */
#include "services/social/push/NotificationConfigurationResponse.h"

namespace Vevidu::Services::Social {

std::shared_ptr<NotificationConfigurationResponse> NotificationConfigurationResponse::Parse(std::string_view text,
                                                                                            Engine::Logger& log) {
  auto response = std::make_shared<NotificationConfigurationResponse>();
  // Fills the object in place. The pointer returned is never null, so callers learn of a failure
  // from the response's fields.
  Accounts::ServiceCommand::ReadReply(text, *response, log);
  return response;
}

}  // namespace Vevidu::Services::Social
