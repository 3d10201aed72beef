/*
 * Sends the private name and perhaps a picture along with the shared session arguments.
 */
#include "services/social/UpdatePrivateProfileCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string UpdatePrivateProfileCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["PrivateName"] = PrivateName;
  // Left out, not sent blank, when empty.
  if (!PrivateAvatarUrl.empty()) body["PrivateAvatarUrl"] = PrivateAvatarUrl;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdatePrivateProfileCommand::ParseResponse(std::string_view text) const {
  // Reuses the screen name reply, which adds nothing to CurrentPlayerResponse.
  return CurrentPlayerReply::Parse<UpdateScreenNameResponse>(
      text, Engine::Logger::Get("Vevidu.Services.Social.UpdatePrivateProfileCommand"));
}

}  // namespace Vevidu::Services::Social
