/*
 * Puts the classic Facebook credentials into a nested "Facebook" object beside the base arguments,
 * and hands the reply to the parser shared with the limited-login command, asking for its classic
 * form.
 */
#include "services/social/FacebookConnectCommand.h"

#include <utility>

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string FacebookConnectCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  Common::JsonValue facebook = Common::JsonValue::object();
  facebook["AuthToken"] = Token;
  facebook["FacebookUserId"] = FacebookUserId;
  facebook["Confirm"] = Confirmed;
  facebook["IsSimulator"] = IsSimulator;
  // Moved in last, so a new field has to be set on the nested object above this line.
  body["Facebook"] = std::move(facebook);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> FacebookConnectCommand::ParseResponse(std::string_view text) const {
  return SocialConnectResponse::Parse(text, SocialConnectResponse::Form::Classic, "Got response ",
                                      Engine::Logger::Get("Vevidu.Services.Social.FacebookConnectCommand"));
}

}  // namespace Vevidu::Services::Social
