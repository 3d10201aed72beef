#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The store's commands, registered once by the shell at boot beside the
// player model's. The grants and activations are urgent (a sale is saved at
// once) and left to the server by a remote simulation.
class StoreCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
