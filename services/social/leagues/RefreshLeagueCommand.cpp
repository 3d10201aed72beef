/*
 * Builds the refresh request and passes a board found in the reply to the league manager; a reply
 * without one leaves the manager's board alone.
 */
#include "services/social/leagues/RefreshLeagueCommand.h"

#include "common/DictionaryExtensions.h"
#include "common/Guid.h"
#include "engine/core/Logger.h"
#include "services/social/leagues/LeagueManager.h"

namespace Vevidu::Services::Social {

std::string RefreshLeagueCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // A new id on every call, so two bodies of one command differ.
  body["AdToken"] = Common::Guid::NewGuid();
  return Write(body);
}

void RefreshLeagueCommand::ReadOwnKeys(const Common::JsonValue& reply) const {
  if (const Common::JsonValue* board = Common::DictionaryExtensions::SafeGetDict(reply, "Leaderboard")) {
    OwningManager.LoadLeagueLeaderboard(*board);
  }
}

Engine::Logger& RefreshLeagueCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.RefreshLeagueCommand");
}

}  // namespace Vevidu::Services::Social
