/*
 * Sends the limited-login token and profile fields in a nested "FacebookLimited" object, and reads
 * the reply through the shared connect parser in its limited form. The classic command uses the
 * same "SocialNetwork" action name, so the nested key is what tells the two bodies apart.
 */
#include "services/social/FacebookLimitedSocialConnectCommand.h"

#include <utility>

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string FacebookLimitedSocialConnectCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  Common::JsonValue limited = Common::JsonValue::object();
  limited["AuthToken"] = Token;
  limited["FacebookUserId"] = FacebookUserId;
  limited["FullName"] = FullName;
  limited["LastName"] = LastName;
  limited["FirstName"] = FirstName;
  limited["ImageUrl"] = ImageUrl;
  limited["Email"] = Email;
  body["FacebookLimited"] = std::move(limited);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> FacebookLimitedSocialConnectCommand::ParseResponse(
    std::string_view text) const {
  return SocialConnectResponse::Parse(
      text, SocialConnectResponse::Form::Limited, "FLSCC Got response ",
      Engine::Logger::Get("Vevidu.Services.Social.FacebookLimitedSocialConnectCommand"));
}

}  // namespace Vevidu::Services::Social
