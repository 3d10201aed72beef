/*
 * Passes a player command to the simulation manager, given or looked up, and returns the task for
 * its result.
 */
#include "player/pipeline/PlayerCommandEnqueue.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "player/ports/ISimulationManager.h"
#include "schema/game/commands/PlayerCommand.h"

namespace game {

Engine::Task<PlayerCommandResult> Enqueue(Vevidu::Game::ISimulationManager* simulation, PlayerCommand command) {
  if (simulation == nullptr) {
    Engine::Logger::Get("Vevidu.Game.PlayerCommand")
        .Error("No simulation manager to enqueue " + CaseName(command) + ": the command is dropped");
    return {};
  }
  // Moved only here, since the null branch still reads the command for its log line.
  return simulation->EnqueueCommand(std::move(command));
}

// A null from the locator ends in the other overload's check.
Engine::Task<PlayerCommandResult> Enqueue(PlayerCommand command) {
  return Enqueue(Vevidu::Game::ServiceLocator::SimulationManager(), std::move(command));
}

}  // namespace game
