#pragma once

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"

namespace Vevidu::Game {

// Saves every slot of both process-wide hubs (the service locator and the game
// state) and puts them back when it goes, so a test's installs never reach the
// next test. Every test that installs anything in a hub holds one; install
// through the hubs' own setters in between.
class HubScope {
 public:
  HubScope() : locator_(ServiceLocator::slots_), gameState_(GameState::state_) {}
  ~HubScope() {
    ServiceLocator::slots_ = locator_;
    GameState::state_ = gameState_;
  }
  HubScope(const HubScope&) = delete;
  HubScope& operator=(const HubScope&) = delete;

  // Stands a fake in for the current player where no player model exists
  // (tests of content and of the records, below it). Player-model tests use
  // `GameState::SetPlayer`. Either view may be null.
  static void StandInPlayer(IPlayer* player, const game::Player* record) {
    GameState::state_.current = GameState::CurrentPlayer{nullptr, player, record};
  }

 private:
  const ServiceLocator::Slots locator_;
  const GameState::State gameState_;
};

}  // namespace Vevidu::Game
