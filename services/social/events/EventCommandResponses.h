#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "services/social/BaseSocialCommand.h"
#include "services/social/events/EventRewardStructure.h"

namespace Vevidu::Services::Social {

class EventInstance;
class EventParticipant;

// The reply of every event command; only a registration reply brings a participant.
struct BaseEventCommandResponse : BaseSocialCommandResponse {
  std::shared_ptr<EventParticipant> MyUpdatedState;
};

// The end-of-event claim: the final rank (from 0), the event as the service
// sent it and the prize tier of that rank, when there is one.
struct ClaimEventRewardResponse : BaseEventCommandResponse {
  std::optional<EventRewardTier> RewardTier;
  std::int32_t Rank = -1;
  std::shared_ptr<EventInstance> InstanceDetails;
};

struct ClaimEventThresholdRewardResponse : BaseEventCommandResponse {};

}  // namespace Vevidu::Services::Social
