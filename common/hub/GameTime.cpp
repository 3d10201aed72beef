#include "common/hub/GameTime.h"

#include "common/hub/ServiceLocator.h"
#include "common/time/ITimeManager.h"

namespace Vevidu::Game {

Common::DateTime GameTime::Now() {
  const auto* time = ServiceLocator::Time();
  return time != nullptr ? time->GameTime() : Common::DateTime::UtcNow();
}

}  // namespace Vevidu::Game
