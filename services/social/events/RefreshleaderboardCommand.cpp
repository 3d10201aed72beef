/*
 * Asks for one event's boards and hands those in the reply to the manager. The constructor takes
 * the game clock once, and `ReadOwnKeys` passes that same time with both boards, so their age
 * counts from the request and not from the reply's arrival.
 */
#include "services/social/events/RefreshleaderboardCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventManager.h"

namespace Vevidu::Services::Social {

RefreshleaderboardCommand::RefreshleaderboardCommand(EventManager& manager, std::int64_t eventId)
    : Manager(manager), EventId(eventId), SentOn(manager.Now()) {}

std::string RefreshleaderboardCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["EventId"] = EventId;
  return Write(body);
}

bool RefreshleaderboardCommand::ReadOwnKeys(const Common::JsonValue& reply,
                                            BaseEventCommandResponse& /*response*/) const {
  // Each board is optional and read independently of the other; the flag passed on is false here
  // and true for the team board.
  if (const Common::JsonValue* board = Common::DictionaryExtensions::SafeGetDict(reply, "UpdatedLeaderboard")) {
    Log().Info("Refreshed leaderboard for event id " + std::to_string(EventId));
    (void)Manager.AddLoadedLeaderboard(*board, false, SentOn);
  }
  if (const Common::JsonValue* team = Common::DictionaryExtensions::SafeGetDict(reply, "UpdatedTeamLeaderboard")) {
    Log().Info("Refreshed team leaderboard for event id " + std::to_string(EventId));
    (void)Manager.AddLoadedLeaderboard(*team, true, SentOn);
  }
  // A reply with neither board is accepted too.
  return true;
}

Engine::Logger& RefreshleaderboardCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.RefreshleaderboardCommand");
}

}  // namespace Vevidu::Services::Social
