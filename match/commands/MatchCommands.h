#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The player-turn commands of matches, registered once by the shell at boot.
class MatchCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
