#pragma once

#include <cstdint>

#include "services/social/events/BaseEventCommand.h"

namespace Vevidu::Services::Social {

class EventManager;

// "ClaimThresholdRewards": claims the next threshold tier of a solo event.
// `ThresholdClaimed` is the number of tiers claimed once this one is.
class ClaimEventThresholdRewardCommand : public BaseEventCommand {
 public:
  ClaimEventThresholdRewardCommand(EventManager& manager, std::int64_t eventId, std::int32_t thresholdClaimed)
      : Manager(manager), EventId(eventId), ThresholdClaimed(thresholdClaimed) {}

  EventManager& Manager;
  std::int64_t EventId = 0;
  std::int32_t ThresholdClaimed = 0;

  std::string EventAction() const override { return "ClaimThresholdRewards"; }
  std::string PostBody() const override;

 protected:
  std::shared_ptr<BaseEventCommandResponse> NewResponse() const override {
    return std::make_shared<ClaimEventThresholdRewardResponse>();
  }
  std::string NotObjectMessage(std::string_view text) const override {
    return "Failed to parse json correctly - " + std::string(text);
  }
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
