/*
 * Runs a player test bed on virtual time, with one count of elapsed seconds behind the device's
 * UTC source and the game time, and a frame of the loop after each step.
 */
#include "features/ads/testing/AdTestWorld.h"

#include <algorithm>
#include <chrono>

#include "common/time/TimeSpan.h"
#include "engine/core/Clock.h"
#include "features/ads/AdLogCommands.h"
#include "features/ads/ForcedPromptCommands.h"
#include "player/Player.h"
#include "player/rules/RequirementManager.h"

namespace Vevidu::Game::Testing {

AdTestWorld::AdTestWorld(const TestContentPack& pack, Common::DateTime start) : Bed(pack), start_(start) {
  AdLogCommands::Register(Bed.Registry);
  ForcedPromptCommands::Register(Bed.Registry);
  Bed.Time.Set(start_);
  // Reads start_ and elapsed_ through this at call time, so the clock follows Advance by itself.
  Engine::Clock::Main().SetUtcSource([this] {
    const auto unixSeconds =
        (start_ - Common::DateTime(1970, 1, 1, Common::DateTimeKind::Utc)).TotalSeconds() + elapsed_;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(unixSeconds)));
  });
}

// The installed source captures this, so it is removed before the members it reads are gone.
AdTestWorld::~AdTestWorld() { Engine::Clock::Main().SetUtcSource({}); }

void AdTestWorld::Advance(double seconds) {
  while (seconds > 0) {
    const double step = std::min(seconds, 1.0);
    // Both times move before the frame runs, so code in the frame sees the new moment.
    // Advance(2.5) takes steps of 1, 1 and 0.5; zero or less runs no frame.
    elapsed_ += step;
    Bed.Time.Advance(Common::TimeSpan::FromSeconds(step));
    Bed.Loop.Frame(step);
    seconds -= step;
  }
}

Common::DateTime AdTestWorld::Now() const { return start_.AddSeconds(elapsed_); }

game::AdPromptContext AdTestWorld::PromptContext() {
  Player& player = Bed.Player();
  return game::AdPromptContext{
      .AdsEnabled = true,
      .PlayerAdsDisabled = false,
      .Unlocked = true,
      .Requirements = game::RequirementCheck(RequirementManager::Installed(), player, Bed.Time.GameTime()),
      .ForcedPresentations = Bed.Record().mutable_forced_presentations(),
      .SecondsSinceAppStart = Engine::Clock::Main().RealtimeSinceStartup(),
      .CurrentTime = Bed.Time.GameTime()};
}

}  // namespace Vevidu::Game::Testing
