#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The executions of the teams feature's commands: the two help-request
// rewards, the team creation charge and the profile picture report.
class TeamCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
