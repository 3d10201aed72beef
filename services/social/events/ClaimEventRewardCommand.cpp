/*
 * Sends the id of the event whose reward is claimed and reads rank, event configuration and prize
 * from the reply. ReadOwnKeys runs before the base reads the flags, so it looks up "Successful"
 * itself. A refusal is accepted without a configuration; a successful claim must carry one that
 * parses against the manager's catalog.
 */
#include "services/social/events/ClaimEventRewardCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"

namespace Vevidu::Services::Social {

std::string ClaimEventRewardCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["EventId"] = EventId;
  return Write(body);
}

bool ClaimEventRewardCommand::ReadOwnKeys(const Common::JsonValue& reply, BaseEventCommandResponse& response) const {
  // The cast relies on NewResponse, which makes exactly this type.
  auto& claim = static_cast<ClaimEventRewardResponse&>(response);
  // Read before the refusal check, so a refusal has its rank too, -1 if none came.
  claim.Rank = Common::DictionaryExtensions::SafeGetInt(reply, "Rank", -1);
  // A refusal names no event: read as sent, it keeps the service's code, which tells the caller whether a later
  // claim may still be paid.
  if (!Common::DictionaryExtensions::SafeGetBool(reply, "Successful", false)) return true;
  const Common::JsonValue* configuration = Common::DictionaryExtensions::SafeGetDict(reply, "FullConfiguration");
  if (configuration == nullptr) {
    Log().Error("Failed to retrieve configuration correctly");
    return false;
  }
  auto instance = std::make_shared<EventInstance>();
  if (!instance->Parse(*configuration, Manager.Catalog())) {
    Log().Error("Failed to parse event instance correctly");
    return false;
  }
  claim.InstanceDetails = std::move(instance);
  // A prize is optional: without one `RewardTier` stays as it was made, while a malformed one
  // fails the whole reply.
  if (const Common::JsonValue* prize = Common::DictionaryExtensions::SafeGetDict(reply, "PrizeTier")) {
    EventRewardTier tier;
    if (!tier.BaseParse(-1, *prize)) {
      Log().Error("Failed to parse event reward tier correctly");
      return false;
    }
    claim.RewardTier = std::move(tier);
  }
  return true;
}

Engine::Logger& ClaimEventRewardCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.ClaimEventRewardCommand");
}

}  // namespace Vevidu::Services::Social
