#pragma once

#include "content/IGameTime.h"

namespace Vevidu::Game {

// The shell's time manager as the player model uses it: the game clock (its
// `Now` is the manager's `GameTime`, in UTC) and the refresh that brings the
// clock up to date. After the server-time sync the clock is the sync time
// plus the real time elapsed since; before it, the device's UTC time. The
// shell's TimeManager implements it.
class ITimeManager : public IGameTime {
 public:
  virtual void Update() = 0;
  Common::DateTime GameTime() const { return Now(); }
};

}  // namespace Vevidu::Game
