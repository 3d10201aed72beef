/*
 * Builds the body of a score increment and supplies this command's own logger and profile error
 * text.
 */
#include "services/social/leagues/IncrementLeagueScoreCommand.h"

#include "common/Guid.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string IncrementLeagueScoreCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // The generated token is not stored, so a caller that wants several bodies to share one token
  // must set `AdToken` first.
  body["AdToken"] = AdToken.empty() ? Common::Guid::NewGuid() : AdToken;
  body["Amount"] = Amount;
  return Write(body);
}

std::string IncrementLeagueScoreCommand::BadProfileMessage() const {
  return "Failed to deserialize current player json correctly - did not deserialize";
}

Engine::Logger& IncrementLeagueScoreCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.IncrementLeagueScoreCommand");
}

}  // namespace Vevidu::Services::Social
