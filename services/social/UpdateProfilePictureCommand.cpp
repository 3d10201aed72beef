/*
 * Sends the picture's version with the shared session arguments and parses the profile that comes
 * back.
 */
#include "services/social/UpdateProfilePictureCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string UpdateProfilePictureCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // The key on the wire is longer than the field's name; the service reads this one.
  body["ProfilePictureTimestamp"] = Timestamp;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdateProfilePictureCommand::ParseResponse(std::string_view text) const {
  return CurrentPlayerReply::Parse<UpdateProfilePictureResponse>(
      text, Engine::Logger::Get("Vevidu.Services.Social.UpdateProfilePictureCommand"));
}

}  // namespace Vevidu::Services::Social
