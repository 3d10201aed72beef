/*
 * Game time is the fixed start plus the real seconds the engine clock has counted.
 */
#include "match/testing/FakeRealtimeGameClock.h"

#include "engine/core/Clock.h"

namespace Vevidu::Game::Testing {

Common::DateTime FakeRealtimeGameClock::GameTime() const {
  return start_.AddSeconds(Engine::Clock::Main().RealtimeSinceStartupPrecise());
}

}  // namespace Vevidu::Game::Testing
