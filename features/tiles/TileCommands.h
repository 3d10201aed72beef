#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The tile and collection-level commands, registered once by the shell at boot.
class TileCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
