#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// Every player command of the game's features, in one list, so the local
// pipeline and the identify step's own pipeline run the same game. The match
// commands need the match handler and are registered by their owner.
class GameCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
