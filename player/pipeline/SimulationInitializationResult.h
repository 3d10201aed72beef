#pragma once

#include <string>

namespace Vevidu::Game {

class Player;

// What the simulation manager's Init reports; every member false or empty
// until set.
struct SimulationInitializationResult {
  // A player record is active: `PlayerState`, owned by the manager.
  bool Successful = false;
  Player* PlayerState = nullptr;
  // The cloud copy was written by a newer application version.
  bool UpgradeRequired = false;
  bool DidCreateNewPlayer = false;
  std::string ErrorMessage;
};

}  // namespace Vevidu::Game
