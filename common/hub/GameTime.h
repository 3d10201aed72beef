#pragma once

#include "common/time/DateTime.h"

namespace Vevidu::Game {

// The game clock: the game time of the service locator's time manager, or the
// device's UTC time while there is none.
class GameTime {
 public:
  static Common::DateTime Now();
};

}  // namespace Vevidu::Game
