#pragma once

#include "common/time/ITimeManager.h"
#include "common/time/TimeSpan.h"

namespace Vevidu::Game {

// A game clock that tests set by hand. Counts how often it was brought up to date.
class FakeTimeManager : public ITimeManager {
 public:
  explicit FakeTimeManager(Common::DateTime now) : now_(now) {}

  void Update() override { ++Updates; }
  bool HasBeenSynchronized() const override { return Synchronized; }
  Common::DateTime GameTime() const override { return now_ + DeveloperOffset; }
  Common::DateTime ServicesTime() const override { return now_; }

  void Set(Common::DateTime now) { now_ = now; }
  void Advance(Common::TimeSpan span) { now_ = now_ + span; }

  int Updates = 0;
  // Shifts GameTime only, as the developer's time offset does.
  Common::TimeSpan DeveloperOffset;
  bool Synchronized = true;

 private:
  Common::DateTime now_;
};

}  // namespace Vevidu::Game
