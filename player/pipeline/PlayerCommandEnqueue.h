#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {
class ISimulationManager;
}

namespace game {

// Hands the envelope to the simulation manager and returns what it returns.
// The task is null when the manager is in its panic state, or when there is no
// manager (before bootstrap or after tear-down; the command is then dropped and
// an error logged): awaiting a null task fails only the awaiting flow.
Engine::Task<PlayerCommandResult> Enqueue(Vevidu::Game::ISimulationManager* simulation, PlayerCommand command);

// The same through the simulation manager that the service locator holds.
Engine::Task<PlayerCommandResult> Enqueue(PlayerCommand command);

}  // namespace game
