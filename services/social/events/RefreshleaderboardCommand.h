#pragma once

#include <cstdint>
#include <string>

#include "services/social/events/BaseEventCommand.h"

namespace Vevidu::Services::Social {

class EventManager;

// "RefreshEventLeaderboard": asks for an event's leaderboards. The boards of
// the reply update the manager's caches while it is read, also when the reply
// reports failure.
class RefreshleaderboardCommand : public BaseEventCommand {
 public:
  RefreshleaderboardCommand(EventManager& manager, std::int64_t eventId) : Manager(manager), EventId(eventId) {}

  EventManager& Manager;
  std::int64_t EventId = 0;
  // Carried, never sent.
  std::string ScoreName;
  std::int32_t Amount = 0;

  std::string EventAction() const override { return "RefreshEventLeaderboard"; }
  std::string PostBody() const override;

 protected:
  bool ReadOwnKeys(const Common::JsonValue& reply, BaseEventCommandResponse& response) const override;
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
