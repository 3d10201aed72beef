#pragma once

#include "player/ports/MOTD.h"

namespace Vevidu::Game {

// The messages of the day as the live operations hand them over; the
// messages feature's manager implements it. While its slot in the service
// locator is empty the messages are dropped.
class IMOTDManager {
 public:
  virtual ~IMOTDManager() = default;
  virtual void AddMOTD(const MOTD& motd) = 0;
};

}  // namespace Vevidu::Game
