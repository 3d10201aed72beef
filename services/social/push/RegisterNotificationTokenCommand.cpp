/*
 * Writes the request that registers a push token and turns the reply text into a response object.
 * The token is added under "Register" to the arguments shared through BaseArgs.
 */
#include "services/social/push/RegisterNotificationTokenCommand.h"

#include "engine/core/Logger.h"
#include "services/accounts/ServiceCommandPost.h"
#include "services/social/push/NotificationConfigurationResponse.h"

namespace Vevidu::Services::Social {

std::string RegisterNotificationTokenCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // The key marks the kind of request: SendTestNotificationCommand uses the same action with
  // "TestNotif".
  body["Register"] = Common::JsonValue{{"Token", Token}};
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> RegisterNotificationTokenCommand::ParseResponse(
    std::string_view text) const {
  Engine::Logger& log = Engine::Logger::Get("Vevidu.Services.Social.RegisterNotificationTokenCommand");
  // A reply may echo the token: the line shows it masked.
  log.Error("Got response " + Accounts::ServiceCommandPost::Masked(text));
  return NotificationConfigurationResponse::Parse(text, log);
}

}  // namespace Vevidu::Services::Social
