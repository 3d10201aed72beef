/*
 * Sends a new name, and an avatar if one is set, with the shared session arguments.
 */
#include "services/social/UpdateScreenNameCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string UpdateScreenNameCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["NewScreenName"] = NewScreenName;
  // The field travels as AvatarUrl; when empty the key is left out altogether.
  if (!NewProfileIcon.empty()) body["AvatarUrl"] = NewProfileIcon;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdateScreenNameCommand::ParseResponse(std::string_view text) const {
  return CurrentPlayerReply::Parse<UpdateScreenNameResponse>(
      text, Engine::Logger::Get("Vevidu.Services.Social.UpdateScreenNameCommand"));
}

}  // namespace Vevidu::Services::Social
