/*
 * Writes the request for a delayed test notification and parses its reply into the response type
 * that token registration uses too.
 */
#include "services/social/push/SendTestNotificationCommand.h"

#include "engine/core/Logger.h"
#include "services/social/push/NotificationConfigurationResponse.h"

namespace Vevidu::Services::Social {

std::string SendTestNotificationCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // Delay is sent in seconds, unchanged; 5 goes out as "Delay":5.
  body["TestNotif"] = Common::JsonValue{{"Body", Body}, {"Title", Title}, {"Delay", Delay}};
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> SendTestNotificationCommand::ParseResponse(std::string_view text) const {
  return NotificationConfigurationResponse::Parse(
      text, Engine::Logger::Get("Vevidu.Services.Social.SendTestNotificationCommand"));
}

}  // namespace Vevidu::Services::Social
