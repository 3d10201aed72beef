/*
 * Sends the action type exactly as it was given; unlike a claim or an increment, the body carries
 * no "AdToken".
 */
#include "services/social/leagues/LeagueAdminCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string LeagueAdminCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["AdminActionType"] = ActionType;
  return Write(body);
}

Engine::Logger& LeagueAdminCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.LeagueAdminCommand");
}

}  // namespace Vevidu::Services::Social
