#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The eight word commands, registered by whoever runs the word modes.
class WordCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
