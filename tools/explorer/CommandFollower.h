#pragma once

#include <memory>
#include <vector>

namespace Vevidu::Game {
class LocalSimulationManager;
}

namespace Vevidu::Tools::Explorer {

class CommandListener;

// Hands every command of the game's simulation manager to its listeners,
// as it starts and with its result. A restart brings a new manager: `Follow`
// at every frame moves to it before its boot runs a command (its player
// loads over the network, a frame or more later).
class CommandFollower {
 public:
  explicit CommandFollower(std::vector<CommandListener*> listeners) : listeners_(std::move(listeners)) {}
  ~CommandFollower();
  CommandFollower(const CommandFollower&) = delete;
  CommandFollower& operator=(const CommandFollower&) = delete;

  // Follows the game's manager as it stands (none, once the game has none); one followed before that the game
  // still holds is let go.
  void Follow();

 private:
  void Observe(Game::LocalSimulationManager& manager);

  std::vector<CommandListener*> listeners_;
  Game::LocalSimulationManager* manager_ = nullptr;
  std::weak_ptr<int> observing_;  // held by the observer the manager keeps, gone with it
};

}  // namespace Vevidu::Tools::Explorer
