/*
 * Builds a local simulation manager on a hand-driven clock and in-memory cloud storage, and drives
 * it for a test. Both constructors go through Assemble, which fills the environment and the hubs,
 * registers the commands and ends in Restart, where the manager is made. Player, Record and
 * Execute read the manager's active player, so they throw until Init has succeeded. Init and Run
 * pump the task loop themselves for a bounded number of turns, so a task that never finishes ends
 * in std::logic_error and not in a hang.
 */
#include "player/testing/PlayerTestBed.h"

#include <chrono>
#include <stdexcept>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommands.h"
#include "player/rules/LevelManager.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

// Test values only; the game's own come from its settings.
constexpr const char* kTestPassphrase = "0123456789abcdef0123456789abcdef";
constexpr Common::CryptUtil::Salt kTestSalt = {'t', 'e', 's', 't', '-', 's', 'a', 'l', 't', '-', '1', '3', 'b'};

}  // namespace

PlayerTestBed::PlayerTestBed(std::filesystem::path dataDirectory)
    : Time(Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc)),
      Storage(Time, AppVersion),
      dataDirectory_(std::move(dataDirectory)) {
  Assemble();
}

// Members are initialised in the order the class declares them, so the folder exists before its
// path is copied into dataDirectory_, and Time exists before Storage is built on it.
PlayerTestBed::PlayerTestBed(const TestContentPack& pack)
    : Time(Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc)),
      Storage(Time, AppVersion),
      ownDirectory_(std::in_place),
      content_(std::in_place, pack),
      dataDirectory_(ownDirectory_->Path()) {
  Assemble();
  ServiceLocator::SetUpDefaults();
  ServiceLocator::SetGlobalEntityTemplateManager(&content_->Manager());
  // Init itself throws when it does not finish; this catches the start-up that finishes but
  // reports failure.
  if (!Init().Successful) throw std::logic_error("The player test bed did not start");
  ServiceLocator::SetAnalytics(&Analytics);
}

// The manager goes while the environment and the hubs are still in place, because hubs_ puts the
// hubs back only after this body has run. The level manager is checked for null since the data
// directory form sets up no default managers.
PlayerTestBed::~PlayerTestBed() {
  manager_.reset();
  // As the shell's restart does, so the default level manager builds its ladders again from the next content.
  if (LevelManager* levels = ServiceLocator::LevelManager()) levels->TearDown();
  Environment::SetCurrent(nullptr);
}

void PlayerTestBed::Assemble() {
  // The device's clock stands still at the game clock's start, so results do not depend on the day of the run.
  Engine::Clock::Main().SetUtcSource([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'717'243'200));  // 2024-06-01 12:00 UTC
  });
  Environment.Platform = "android";
  // The three parts spell AppVersion, 1.2.5, which Storage and Init receive as text, so the two
  // change together.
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
  Restart();
}

SimulationInitializationResult PlayerTestBed::Init(const std::string& appVersion) {
  auto init = manager_->Init(PlayerId, appVersion, &Storage);
  for (int i = 0; i < 100 && !init.IsCompleted(); ++i) Loop.Pump();
  if (!init.IsCompleted()) throw std::logic_error("Init did not finish: storage calls are still deferred");
  auto result = init.Result();
  // A failed start-up is returned to the caller, not thrown, and publishes no player.
  if (result.Successful) GameState::SetPlayer(result.PlayerState);
  return result;
}

void PlayerTestBed::Restart() {
  if (manager_ != nullptr) {
    // The hub lets go of the old manager before it is destroyed, and it is destroyed before its
    // successor is made, so two managers never share the data directory. Assemble's first call
    // finds no manager and skips this.
    ServiceLocator::SetSimulationManager(nullptr);
    manager_.reset();
  }
  manager_ = std::make_unique<LocalSimulationManager>(Registry, dataDirectory_);
  ServiceLocator::SetSimulationManager(manager_.get());
}

game::PlayerCommandResult PlayerTestBed::Run(game::PlayerCommand command) {
  auto task = game::Enqueue(manager_.get(), std::move(command));
  for (int i = 0; i < 10 && !task.IsCompleted(); ++i) Loop.Pump();
  if (!task.IsCompleted()) throw std::logic_error("The command did not complete");
  return task.Result();
}

game::PlayerCommandResult PlayerTestBed::Execute(game::PlayerCommand command) {
  // One reading of the clock serves both the header and the context, so the two times agree; a
  // creation time set by the caller is overwritten.
  const Common::DateTime now = Time.GameTime();
  *command.mutable_header()->mutable_created_on() = game::ToTimestamp(now);
  const auto* entry = Registry.Find(command.PlayerCommandInternal_case());
  if (entry == nullptr) throw std::logic_error("The command has no registered execution");
  PlayerCommandExecutionContext context;
  context.CurrentTime = now;
  // The loop is not pumped here, so an execution that has to wait for a later turn ends in the
  // throw below. Such commands need Run.
  const auto task = entry->ExecuteCommand(Player(), command, game::PlayerCommandBatch(), context);
  if (!task.IsCompletedSuccessfully()) throw std::logic_error("The command did not finish at once");
  return task.Result();
}

// Asks the manager on each call and keeps no pointer, so after Restart it answers from the new
// manager.
Player& PlayerTestBed::Player() {
  if (manager_->ActivePlayer() == nullptr) throw std::logic_error("No player: Init has not succeeded");
  return *manager_->ActivePlayer();
}

game::Player& PlayerTestBed::Record() { return Player().Record(); }

}  // namespace Vevidu::Game
