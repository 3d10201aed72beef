#pragma once

#include <cstdint>
#include <string>

#include "common/time/DateTime.h"
#include "services/social/events/BaseEventCommand.h"

namespace Vevidu::Services::Social {

class EventManager;

// "RefreshEventLeaderboard": asks for an event's leaderboards. The boards of
// the reply update the manager's caches while it is read, also when the reply
// reports failure.
class RefreshleaderboardCommand : public BaseEventCommand {
 public:
  // Made right before it is posted: the game clock now is when it goes out.
  RefreshleaderboardCommand(EventManager& manager, std::int64_t eventId);

  EventManager& Manager;
  std::int64_t EventId = 0;
  // The game clock when it was sent; the boards of its reply are as old as that.
  Common::DateTime SentOn;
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
