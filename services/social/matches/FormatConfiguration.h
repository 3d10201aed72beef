#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// The rules of one match format as the service states them. The match
// manager keeps one per format name; a match object may carry its own. Not
// changed after its parse, so matches of a format share one.
class FormatConfiguration {
 public:
  bool BotsEnabled = false;
  bool BotsDefaulted = false;
  bool DisableELO = false;
  // Seconds before the expiry at which reminders go out ("ExpiryNotifications").
  std::vector<std::int32_t> ExpiryReminders;
  std::int32_t ExpirySeconds = 0;
  bool EnableExpiry = false;
  std::string FormatName;
  std::int32_t GracePeriod = 0;

  // Reads every key of a format object; missing keys keep their defaults. Always true.
  bool BaseParse(const Common::JsonValue& rawState);
  // One error-level line naming the format's rules.
  void Describe() const;
};

}  // namespace Vevidu::Services::Social
