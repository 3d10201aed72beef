/*
 * Writes the score increment's fields over the base arguments and names the command's log.
 */
#include "services/social/events/IncrementScoreEventCommand.h"

#include "common/Guid.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string IncrementScoreEventCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["EventId"] = EventId;
  // The fresh token isn't kept: with `AdToken` empty, two calls give two different tokens. Set the
  // field to repeat one.
  body["AdToken"] = AdToken.empty() ? Common::Guid::NewGuid() : AdToken;
  body["Amount"] = Amount;
  body["ScoreName"] = ScoreName;
  body["IsTeamScoreLimitLeaderboard"] = IsTeamScoreLimitLeaderboard;
  return Write(body);
}

Engine::Logger& IncrementScoreEventCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.IncrementScoreEventCommand");
}

}  // namespace Vevidu::Services::Social
