/*
 * Gives the time manager's game time, or the system's UTC time while none is set.
 */
#include "player/GameTime.h"

#include "player/ServiceLocator.h"
#include "player/ports/ITimeManager.h"

namespace Vevidu::Game {

Common::DateTime GameTime::Now() {
  const auto* time = ServiceLocator::Time();
  return time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
}

}  // namespace Vevidu::Game
