#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The achievement commands, registered once by the shell at boot.
class AchievementCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
