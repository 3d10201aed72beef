#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The execution of the prize wheel's spin command.
class PrizeWheelCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
