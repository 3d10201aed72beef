#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "player/pipeline/SimulationInitializationResult.h"

namespace Vevidu::Game {

class ISaveStateManager;

// The contract of the command pipeline; the manager that the service locator
// holds implements it.
class ISimulationManager {
 public:
  virtual ~ISimulationManager() = default;

  // Loads the player from the device copy or the cloud save state, whichever is
  // newer, or creates one, binds it to the content and saves it. Once per run.
  virtual Engine::Task<SimulationInitializationResult> Init(std::int64_t gameAccountId, std::string applicationVersion,
                                                            ISaveStateManager* saveStateManager) = 0;

  // Stamps a new header on the envelope, queues it and returns the task of its
  // result, which completes after the command's batch ran and its model events
  // were delivered. In the panic state it returns a null task and does nothing.
  virtual Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) = 0;

  // Replaces the player with a new one (developer reset); true in every case.
  virtual Engine::Task<bool> Reset() = 0;
  // Runs what is queued, then the save check.
  virtual void Update() = 0;
  // Stops the pipeline for the run and shows the panic with a restart.
  virtual void Panic(const std::string& reason) = 0;
  // The app pauses or quits: saves at once.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // Saves at once, unless persistence is off or the manager is in panic.
  virtual void ForceSave() = 0;
  // Saves at once and ends when the record as it is now is on the device:
  // true, or false when it cannot be (persistence off, panic, a failed
  // write). A manager that cannot tell answers false.
  virtual Engine::Task<bool> SaveToDevice() { return Engine::Task<bool>::FromResult(false); }
  virtual bool PersistenceEnabled() const = 0;
  virtual void SetPersistenceEnabled(bool enabled) = 0;
};

}  // namespace Vevidu::Game
