/*
 * Assembles a simulation manager among test neighbours and starts it on request. The constructor
 * fills the environment and the hubs, registers the commands and lets Restart make the manager,
 * but no player exists until the test calls Init. Init pumps the task loop until the start-up
 * completes and publishes the player in the game state, after which ActivePlayer can be used.
 */
#include "player/testing/SimulationTestBed.h"

#include <stdexcept>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "player/pipeline/PlayerCommands.h"

namespace Vevidu::Game {

namespace {

// Test values only; the game's own come from its settings.
constexpr const char* kTestPassphrase = "0123456789abcdef0123456789abcdef";
constexpr Common::CryptUtil::Salt kTestSalt = {'t', 'e', 's', 't', '-', 's', 'a', 'l', 't', '-', '1', '3', 'b'};

}  // namespace

SimulationTestBed::SimulationTestBed(std::filesystem::path dataDirectory)
    : Time(Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc)),
      Storage(Time, AppVersion),
      dataDirectory_(std::move(dataDirectory)) {
  // The device's clock stands still at the game clock's start, so results do not depend on the day of the run.
  Engine::Clock::Main().SetUtcSource([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'717'243'200));  // 2024-06-01 12:00 UTC
  });
  Environment.Platform = "android";
  Environment.AppVersion.set_major_version(1);
  Environment.AppVersion.set_minor_version(2);
  Environment.AppVersion.set_build_version(5);
  Environment.VediVaraSessionId = kTestPassphrase;
  Environment.SaveCipherSalt = kTestSalt;
  Environment::SetCurrent(&Environment);
  ServiceLocator::SetTime(&Time);
  ServiceLocator::SetMainGame(&Game);
  ServiceLocator::SetStats(&Stats);
  ServiceLocator::SetViewEvents(&ViewEvents);
  GameState::SetGameAccount(GameAccount{PlayerId});
  PlayerCommands::Register(Registry);
  // Comes last, so the manager is made over a filled registry and finds the hubs and environment
  // installed.
  Restart();
}

SimulationTestBed::~SimulationTestBed() {
  // The manager is destroyed before the hubs are emptied and the environment is withdrawn, so its
  // destructor still finds them installed.
  manager_.reset();
  ServiceLocator::Reset();
  GameState::Clear();
  Environment::SetCurrent(nullptr);
}

SimulationInitializationResult SimulationTestBed::Init(const std::string& appVersion) {
  auto init = manager_->Init(PlayerId, appVersion, &Storage);
  // At most 100 turns: storage calls that a test holds back would otherwise keep this loop running
  // for ever.
  for (int i = 0; i < 100 && !init.IsCompleted(); ++i) Loop.Pump();
  if (!init.IsCompleted()) throw std::logic_error("Init did not finish: storage calls are still deferred");
  auto result = init.Result();
  if (result.Successful) GameState::SetPlayer(result.PlayerState);
  return result;
}

void SimulationTestBed::Restart() {
  // False only for the constructor's call. Later the hub entry is cleared first, so it never
  // points at a destroyed manager.
  if (manager_ != nullptr) {
    ServiceLocator::SetSimulationManager(nullptr);
    manager_.reset();
  }
  manager_ = std::make_unique<LocalSimulationManager>(Registry, dataDirectory_);
  ServiceLocator::SetSimulationManager(manager_.get());
}

Player& SimulationTestBed::ActivePlayer() {
  if (manager_->ActivePlayer() == nullptr) throw std::logic_error("No player: Init has not succeeded");
  return *manager_->ActivePlayer();
}

}  // namespace Vevidu::Game
