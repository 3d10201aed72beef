/*
 * Builds a message of the day from the window's raw message and hands it to the message manager
 * once the whole window has parsed. It reads the id and dates of the containing window, which must
 * be set before this effect is parsed.
 */
#include "services/social/liveops/MOTDLiveOpsEffect.h"

#include <limits>
#include <string>

#include "common/DictionaryExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Logger.h"
#include "player/ports/IMOTDManager.h"
#include "services/social/liveops/LiveOpsInstance.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.MOTDLiveOpsEffect"); }

std::int64_t WholeUnixSeconds(Common::DateTime time) {
  // The cast drops any fraction; a window's dates are read from whole seconds, so they lose
  // nothing.
  return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(time));
}

}  // namespace

bool MOTDLiveOpsEffect::ParseEffect(const Common::JsonValue& raw) {
  const Common::JsonValue* found = Common::DictionaryExtensions::SafeGetDict(raw, "MOTD");
  if (found == nullptr) {
    Log().Error("Failed to parse motd live ops effect, raw MOTD was not present");
    return false;
  }
  // The window's dates and id win over whatever the message carries.
  Common::JsonValue message = *found;
  const LiveOpsInstance& instance = *ContainingInstance();
  message["LiveDate"] = WholeUnixSeconds(instance.StartsOn());
  message["ExpiresDate"] = WholeUnixSeconds(instance.EndsOn());
  // The service's id is any int64; one the offset would carry past the top has no message id.
  if (instance.UniqueId() > std::numeric_limits<std::int64_t>::max() - LiveOpsMotdOffset) {
    Log().Error("Failed to parse motd live ops effect, its id " + std::to_string(instance.UniqueId()) +
                " is out of range");
    return false;
  }
  // The check above keeps this sum in range: the largest id it lets through, the maximum less the
  // offset, gives exactly the maximum.
  message["Id"] = instance.UniqueId() + LiveOpsMotdOffset;
  motd_ = Game::MOTD::Parse(message);
  if (!motd_) {
    Log().Error("Failed to parse MOTD effect");
    return false;
  }
  return true;
}

void MOTDLiveOpsEffect::OnParsedSuccessfully() {
  // Without a registered message manager the message is not handed over, and the window is kept
  // all the same.
  if (Game::IMOTDManager* motds = Game::ServiceLocator::MOTDs(); motds != nullptr && motd_) motds->AddMOTD(*motd_);
}

}  // namespace Vevidu::Services::Social
