/*
 * Registers the player for one event and reads the reply in a fixed order: participant record
 * first, then the optional leaderboard, then the response's own state. The record is required, so
 * without a readable one the reading stops before the manager's boards or the response are
 * touched.
 */
#include "services/social/events/RegisterForEventCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"

namespace Vevidu::Services::Social {

RegisterForEventCommand::RegisterForEventCommand(EventManager& manager, std::int64_t eventId)
    : Manager(manager), EventId(eventId), SentOn(manager.Now()) {}

std::string RegisterForEventCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["EventId"] = EventId;
  return Write(body);
}

bool RegisterForEventCommand::ReadOwnKeys(const Common::JsonValue& reply, BaseEventCommandResponse& response) const {
  const Common::JsonValue* state = Common::DictionaryExtensions::SafeGetDict(reply, "UpdatedState");
  if (state == nullptr) {
    Log().Error("Failed to get updated state dictionary");
    return false;
  }
  auto participant = std::make_shared<EventParticipant>();
  // Parsed into a local object, so a record that fails halfway never reaches the response.
  if (!participant->BaseParse(*state, &Manager)) {
    Log().Error("Failed to parse updated state dictionary");
    return false;
  }
  // A missing board is no failure, unlike a missing state.
  if (const Common::JsonValue* board = Common::DictionaryExtensions::SafeGetDict(reply, "UpdatedLeaderboard")) {
    (void)Manager.AddLoadedLeaderboard(*board, false, SentOn);
  }
  response.MyUpdatedState = std::move(participant);
  return true;
}

Engine::Logger& RegisterForEventCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.RegisterForEventCommand");
}

}  // namespace Vevidu::Services::Social
