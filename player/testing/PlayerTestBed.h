#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "content/testing/TestContentManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLoop.h"
#include "game/commands/commands.pb.h"
#include "player/Environment.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/FakeAnalytics.h"
#include "player/testing/FakeMainGame.h"
#include "player/testing/FakeSaveStateManager.h"
#include "player/testing/FakeStats.h"
#include "schema/game/events/ViewEventBus.h"

namespace Vevidu::Game {

// The assembled world of the player model's tests and benchmarks: use it for
// anything that goes through the command pipeline. A simulation manager with
// everything it reads around it: a hand-driven clock and task pump, a game
// clock, a main game, stats, a view-event bus and cloud storage in memory, a
// build environment with its own test passphrase and salt, the game account,
// and the saves on disk. The player model's commands are registered; a test
// may register more. What it installs in the hubs is put back by its HubScope
// when it goes.
//
// Over a data directory it waits for the test to arrange storage and call
// Init (start-up, saving and the pipeline itself). Over a content pack it
// keeps its saves in a folder of its own, installs the pack and the default
// managers, starts with a new player made current, and only then installs its
// analytics, so they see what the test does and not the start-up.
class PlayerTestBed {
 public:
  static constexpr std::int64_t PlayerId = 4242;
  static constexpr const char* AppVersion = "1.2.5";

  explicit PlayerTestBed(std::filesystem::path dataDirectory);
  explicit PlayerTestBed(const TestContentPack& pack);
  ~PlayerTestBed();
  PlayerTestBed(const PlayerTestBed&) = delete;
  PlayerTestBed& operator=(const PlayerTestBed&) = delete;

  // Runs Init with the test account and version and the task pump until it is done.
  SimulationInitializationResult Init(const std::string& appVersion = AppVersion);
  // A manager of a new run over the same files and storage; the old one goes.
  void Restart();

  // Enqueues the command and runs it to its result, which the pipeline has
  // delivered by then (a failed command also panics the test game).
  game::PlayerCommandResult Run(game::PlayerCommand command);
  // Runs the command's registered execution on the player directly, with a
  // header stamped at the game clock's now: a failure returns its result
  // without stopping the pipeline, so a test may try several.
  game::PlayerCommandResult Execute(game::PlayerCommand command);

  LocalSimulationManager& Manager() { return *manager_; }
  // The simulation's player; a test failure (std::logic_error) before Init has succeeded.
  Vevidu::Game::Player& Player();
  game::Player& Record();

  Engine::TestLoop Loop;
  FakeTimeManager Time;
  FakeMainGame Game;
  FakeStats Stats;
  // Installed only over a content pack; a test over a data directory installs it if it wants it.
  FakeAnalytics Analytics;
  ViewEventBus ViewEvents;
  FakeSaveStateManager Storage;
  Vevidu::Game::Environment Environment;
  PlayerCommandRegistry Registry;

 private:
  // Shared by both forms; a member function, not a delegating constructor,
  // so that the pack's own folder exists before the manager is made over it.
  void Assemble();

  HubScope hubs_;
  std::optional<Common::TempDirectory> ownDirectory_;
  std::optional<TestContentManager> content_;
  std::filesystem::path dataDirectory_;
  std::unique_ptr<LocalSimulationManager> manager_;
};

}  // namespace Vevidu::Game
