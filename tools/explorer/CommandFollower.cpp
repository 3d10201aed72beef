#include "tools/explorer/CommandFollower.h"

#include "common/hub/ServiceLocator.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "tools/explorer/CommandListener.h"

namespace Vevidu::Tools::Explorer {
namespace {

Game::LocalSimulationManager* CurrentManager() {
  return dynamic_cast<Game::LocalSimulationManager*>(Game::ServiceLocator::SimulationManager());
}

}  // namespace

// A manager the game still holds outlives the walk: it must not call here afterwards.
CommandFollower::~CommandFollower() {
  if (manager_ == nullptr || manager_ != CurrentManager() || observing_.expired()) return;
  manager_->ObserveCommandStarts(nullptr);
  manager_->ObserveCommands(nullptr);
}

void CommandFollower::Follow() {
  Game::LocalSimulationManager* current = CurrentManager();
  // A new manager may stand where a freed one stood: ours is the one still holding our observer.
  if (current == manager_ && !observing_.expired()) return;
  // The manager followed till now went with a restart, its observers with it.
  manager_ = current;
  if (manager_ != nullptr) Observe(*manager_);
}

void CommandFollower::Observe(Game::LocalSimulationManager& manager) {
  const auto held = std::make_shared<int>(0);
  observing_ = held;
  manager.ObserveCommandStarts([this, held](const game::PlayerCommand& command, const Game::Player& player) {
    for (CommandListener* listener : listeners_) listener->Starts(command, player);
  });
  manager.ObserveCommands(
      [this, &manager](const game::PlayerCommand& command, const game::PlayerCommandResult& result) {
        const Game::Player* player = manager.ActivePlayer();
        if (player == nullptr) return;
        for (CommandListener* listener : listeners_) listener->Heard(command, result, *player);
      });
}

}  // namespace Vevidu::Tools::Explorer
