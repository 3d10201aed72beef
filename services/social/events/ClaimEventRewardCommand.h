#pragma once

#include <cstdint>

#include "services/social/events/BaseEventCommand.h"

namespace Vevidu::Services::Social {

class EventManager;

// "ClaimRewards": the end-of-event claim. A reply without a valid
// "FullConfiguration" fails as unreadable, whatever it reports.
class ClaimEventRewardCommand : public BaseEventCommand {
 public:
  ClaimEventRewardCommand(EventManager& manager, std::int64_t eventId) : Manager(manager), EventId(eventId) {}

  EventManager& Manager;
  std::int64_t EventId = 0;

  std::string EventAction() const override { return "ClaimRewards"; }
  std::string PostBody() const override;

 protected:
  std::shared_ptr<BaseEventCommandResponse> NewResponse() const override {
    return std::make_shared<ClaimEventRewardResponse>();
  }
  bool ReadOwnKeys(const Common::JsonValue& reply, BaseEventCommandResponse& response) const override;
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
