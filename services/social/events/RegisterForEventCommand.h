#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "services/social/events/BaseEventCommand.h"

namespace Vevidu::Services::Social {

class EventManager;

// "EventRegister": registers the player for one event. The reply must carry
// the player's new participant record; its leaderboard, when sent, goes to
// the manager's cache while the reply is read.
class RegisterForEventCommand : public BaseEventCommand {
 public:
  // Made right before it is posted: the game clock now is when it goes out.
  RegisterForEventCommand(EventManager& manager, std::int64_t eventId);

  EventManager& Manager;
  std::int64_t EventId = 0;
  // The game clock when it was sent; the boards of its reply are as old as that.
  Common::DateTime SentOn;

  std::string EventAction() const override { return "EventRegister"; }
  std::string PostBody() const override;

 protected:
  bool ReadOwnKeys(const Common::JsonValue& reply, BaseEventCommandResponse& response) const override;
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
