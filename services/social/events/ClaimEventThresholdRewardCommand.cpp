/*
 * Sends the event id with the new claimed count (3 when two tiers were already claimed) and adds
 * no keys of its own to the reading of the reply.
 */
#include "services/social/events/ClaimEventThresholdRewardCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string ClaimEventThresholdRewardCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["EventId"] = EventId;
  body["ThresholdClaimed"] = ThresholdClaimed;
  return Write(body);
}

Engine::Logger& ClaimEventThresholdRewardCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.ClaimEventThresholdRewardCommand");
}

}  // namespace Vevidu::Services::Social
