#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The commands of the player model, registered once by the shell at boot.
class PlayerCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
