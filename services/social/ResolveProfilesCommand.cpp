/*
 * Writes the list of player ids into the request body and hands the reply to ProfilesReply, which
 * reads the profiles under "Results" without logging unusable entries.
 */
#include "services/social/ResolveProfilesCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string ResolveProfilesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // Starting from an array makes an empty PlayerIds go out as [].
  Common::JsonValue ids = Common::JsonValue::array();
  for (const std::int64_t id : PlayerIds) ids.push_back(id);
  body["PlayerIds"] = std::move(ids);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ResolveProfilesCommand::ParseResponse(std::string_view text) const {
  return ProfilesReply::Parse<ResolvePlayerProfilesResponse>(
      text, "Results", ProfilesReply::EntryLog::Quiet,
      Engine::Logger::Get("Vevidu.Services.Social.ResolveProfilesCommand"));
}

}  // namespace Vevidu::Services::Social
