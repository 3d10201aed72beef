#pragma once

#include "common/time/DateTime.h"

namespace Vevidu::Game {

// The shell's time manager, as the game clock reads it: the game clock and the
// refresh that brings it up to date. After the server-time sync the clock is
// the sync time plus the real time elapsed since, plus the developer offset;
// before it, the device's UTC time. The shell's TimeManager implements it.
class ITimeManager {
 public:
  virtual ~ITimeManager() = default;
  virtual void Update() = 0;
  // True once the server time of start-up has been received. A clock with no
  // server time to wait for is synchronized from the start.
  virtual bool HasBeenSynchronized() const { return true; }
  // A UTC instant.
  virtual Common::DateTime GameTime() const = 0;
  // The same clock without the developer's offset: the services' time, which
  // the instants they hand out (a signed URL's expiry) are read against.
  virtual Common::DateTime ServicesTime() const { return GameTime(); }
  // The same moment on the device's local clock.
  virtual Common::DateTime LocalTime() const { return GameTime().ToLocalTime(); }
};

}  // namespace Vevidu::Game
