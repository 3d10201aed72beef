/*
 * Builds the claim's body with a new "AdToken" on every call, so two bodies of one command differ;
 * the base class reads the reply.
 */
#include "services/social/leagues/ClaimLeagueRewardsCommand.h"

#include "common/Guid.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string ClaimLeagueRewardsCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["AdToken"] = Common::Guid::NewGuid();
  body["Season"] = SeasonNum;
  return Write(body);
}

Engine::Logger& ClaimLeagueRewardsCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.ClaimLeagueRewardsCommand");
}

}  // namespace Vevidu::Services::Social
