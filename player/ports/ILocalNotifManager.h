#pragma once

#include <string>

#include "common/time/DateTime.h"

namespace Vevidu::Game {

// The shell's local-notification manager, as far as the player model
// schedules through it. The shell implements it over the platform's local
// notifications; it refuses, with its own error log, a time in the past.
class ILocalNotifManager {
 public:
  virtual ~ILocalNotifManager() = default;
  // At a UTC moment, as a delay in whole seconds from the device's UTC now.
  virtual void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string& title,
                                         const std::string& largeIcon, const std::string& statsId,
                                         const std::string& statsAdditional, const std::string& link) = 0;
};

}  // namespace Vevidu::Game
