/*
 * Sends the claimed inviter ids with the session keys and reads the answer through
 * CurrentPlayerReply, so success means a valid profile came back.
 */
#include "services/social/ClaimInstallAttributionCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string ClaimInstallAttributionCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  std::string pids;
  // The comma goes before every id but the first: 5 and 12 give "5,12", and no ids give an empty
  // text.
  for (const std::int64_t id : ClaimedPids) pids += (pids.empty() ? "" : ",") + std::to_string(id);
  // One text of decimal ids, not a JSON list.
  body["ClaimedPids"] = pids;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ClaimInstallAttributionCommand::ParseResponse(std::string_view text) const {
  return CurrentPlayerReply::Parse<ClaimInstallAttributionResponse>(
      text, Engine::Logger::Get("Vevidu.Services.Social.ClaimInstallAttributionCommand"));
}

}  // namespace Vevidu::Services::Social
