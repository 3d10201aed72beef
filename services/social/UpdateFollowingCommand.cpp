/*
 * Adds the followed player and two flags to the shared session arguments.
 */
#include "services/social/UpdateFollowingCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string UpdateFollowingCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["FollowingPid"] = FollowingPid;
  body["IsFollowing"] = IsFollowing;
  body["SendPushNotif"] = SendPushNotif;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdateFollowingCommand::ParseResponse(std::string_view text) const {
  // The shared parser reads the returned profile; the logger's name tells whose reply failed.
  return CurrentPlayerReply::Parse<UpdateFollowingResponse>(
      text, Engine::Logger::Get("Vevidu.Services.Social.UpdateFollowingCommand"));
}

}  // namespace Vevidu::Services::Social
