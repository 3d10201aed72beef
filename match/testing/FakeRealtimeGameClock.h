#pragma once

#include "common/time/DateTime.h"
#include "common/time/ITimeManager.h"

namespace Vevidu::Game::Testing {

// A game clock that starts at a fixed UTC time and moves with the engine
// clock's real time, so that a test's TestLoop drives it. Use it where a test
// lets time pass by pumping frames rather than by setting the clock.
class FakeRealtimeGameClock : public ITimeManager {
 public:
  explicit FakeRealtimeGameClock(Common::DateTime start) : start_(start) {}
  void Update() override {}
  Common::DateTime GameTime() const override;

 private:
  Common::DateTime start_;
};

}  // namespace Vevidu::Game::Testing
