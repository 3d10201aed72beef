#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The executions of the league commands: the booster activation and the season reward claim.
class LeagueCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
