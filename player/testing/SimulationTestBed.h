#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/hub/testing/FakeTimeManager.h"
#include "engine/core/TestLoop.h"
#include "player/Environment.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/FakeMainGame.h"
#include "player/testing/FakeSaveStateManager.h"
#include "player/testing/FakeStats.h"
#include "schema/game/events/ViewEventBus.h"

namespace Vevidu::Game {

// A simulation manager with everything it reads around it, for tests and
// benchmarks: a hand-driven clock and task pump, a game clock, a main game,
// analytics, a view-event bus and cloud storage in memory, a build environment
// with its own test passphrase and salt, the game account, and the saves in
// `dataDirectory`. The player model's commands are registered; a test may
// register more. Installs itself into the service locator, the game state and
// the environment, and empties them again when it goes.
class SimulationTestBed {
 public:
  static constexpr std::int64_t PlayerId = 4242;
  static constexpr const char* AppVersion = "1.2.5";

  explicit SimulationTestBed(std::filesystem::path dataDirectory);
  ~SimulationTestBed();
  SimulationTestBed(const SimulationTestBed&) = delete;
  SimulationTestBed& operator=(const SimulationTestBed&) = delete;

  // Runs Init with the test account and version and the task pump until it is done.
  SimulationInitializationResult Init(const std::string& appVersion = AppVersion);
  // A manager of a new run over the same files and storage; the old one goes.
  void Restart();

  LocalSimulationManager& Manager() { return *manager_; }
  Player& ActivePlayer();

  Engine::TestLoop Loop;
  FakeTimeManager Time;
  FakeMainGame Game;
  FakeStats Stats;
  ViewEventBus ViewEvents;
  FakeSaveStateManager Storage;
  Vevidu::Game::Environment Environment;
  PlayerCommandRegistry Registry;

 private:
  std::filesystem::path dataDirectory_;
  std::unique_ptr<LocalSimulationManager> manager_;
};

}  // namespace Vevidu::Game
