#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// A reminder that the service sends before a match expires; the game's match
// logic makes them from a format's reminders and the commands carry them.
struct ExpiryNotification {
  // Seconds.
  std::int32_t Delay = 0;
  std::string Copy;
  // The notice that the match has expired.
  bool Final = false;
  std::string Title;

  // Exactly "Delay", "Copy", "Final" and "Title", in that order.
  Common::JsonValue ToJSONObject() const;
};

}  // namespace Vevidu::Services::Social
