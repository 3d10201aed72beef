#pragma once

#include "engine/core/Task.h"
#include "game/commands.pb.h"

namespace Vevidu::Game {

// The command simulation, as far as enqueueing needs it; the manager that the
// service locator holds implements it.
class ISimulationManager {
 public:
  virtual ~ISimulationManager() = default;

  // Stamps a new header on the envelope, queues it and returns the task of its
  // result, which completes after the command's batch ran and its model events
  // were delivered. In the panic state it returns a null task and does nothing.
  virtual Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) = 0;
};

}  // namespace Vevidu::Game
