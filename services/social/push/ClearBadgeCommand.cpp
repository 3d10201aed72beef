/*
 * Writes the request that clears the badge count and reads its reply as a plain success or error.
 */
#include "services/social/push/ClearBadgeCommand.h"

#include "engine/core/Logger.h"
#include "services/social/push/NotificationConfigurationResponse.h"

namespace Vevidu::Services::Social {

std::string ClearBadgeCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // The action name is shared with other notification commands, so this key, with an empty object,
  // says which one is meant.
  body["ClearBadge"] = Common::JsonValue::object();
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ClearBadgeCommand::ParseResponse(std::string_view text) const {
  return NotificationConfigurationResponse::Parse(text,
                                                  Engine::Logger::Get("Vevidu.Services.Social.ClearBadgeCommand"));
}

}  // namespace Vevidu::Services::Social
