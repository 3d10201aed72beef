#pragma once

namespace Vevidu::Game {

class PlayerCommandRegistry;

// The executions of the events feature's commands: the event reward claim
// and both score events' begin, finish, collect and cleanup.
class EventCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
