#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// The limits of one help-request type: how many sends and clicks the player
// may record within each window (seconds).
struct TeamRequestConfiguration {
  std::string RequestType;
  std::int32_t ReceiverLimitCount = 0;
  std::int32_t ReceiverLimitFreq = 0;
  std::int32_t ClickerLimitCount = 0;
  std::int32_t ClickerLimitFreq = 0;

  // Always true.
  bool BaseParse(const Common::JsonValue& raw, const std::string& requestType);
};

// The team settings of the initial reply; the scalars are only held for callers.
class TeamConfiguration {
 public:
  std::map<std::string, TeamRequestConfiguration> RequestConfigurations;
  bool AllowNewbieTeams = false;
  std::int32_t MaxTeamSizeDefault = 0;
  std::int32_t NewbieTeamSize = 0;

  // Always true; request types that are not objects are logged and skipped.
  bool BaseParse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
