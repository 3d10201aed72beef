#pragma once

#include "common/time/DateTime.h"

namespace Vevidu::Game {

// The game clock: the game time of the service locator's time manager, or the
// device's UTC time while there is none.
class GameTime {
 public:
  static Common::DateTime Now();
  // Now on the device's local clock.
  static Common::DateTime NowLocal();
  // Midnight of NowLocal's day, of kind unspecified.
  static Common::DateTime NowToday();
  // Fixed offsets of 8 and 5 hours behind Now; no daylight saving.
  static Common::DateTime NowPST();
  static Common::DateTime NowEST();
};

}  // namespace Vevidu::Game
