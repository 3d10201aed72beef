#include "player/GameTime.h"

#include "player/ITimeManager.h"
#include "player/ServiceLocator.h"

namespace Vevidu::Game {

Common::DateTime GameTime::Now() {
  const auto* time = ServiceLocator::Time();
  return time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
}

}  // namespace Vevidu::Game
