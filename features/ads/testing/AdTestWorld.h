#pragma once

#include "common/time/DateTime.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/ads/AdTuningComponent.h"

namespace Vevidu::Game::Testing {

// Test support: a player whose three clocks move together, so pacing by
// seconds since start-up, by game time and by the device's local day can be
// tested in one run: the engine's real time, the game clock and the device's
// UTC clock all start at `start` (a UTC instant) and advance by the same
// seconds. The ad record commands are registered. Use it for pacing runs of
// many virtual minutes.
class AdTestWorld {
 public:
  AdTestWorld(const TestContentPack& pack, Common::DateTime start);
  ~AdTestWorld();
  AdTestWorld(const AdTestWorld&) = delete;
  AdTestWorld& operator=(const AdTestWorld&) = delete;

  // Moves every clock on, in frames of at most a second.
  void Advance(double seconds);
  double SecondsSinceStart() const { return elapsed_; }
  Common::DateTime Now() const;
  // What the pacing decision reads of the player at this moment.
  game::AdPromptContext PromptContext();

  PlayerTestBed Bed;

 private:
  Common::DateTime start_;
  double elapsed_ = 0;
};

}  // namespace Vevidu::Game::Testing
