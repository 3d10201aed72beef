#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "player/ports/ISimulationManager.h"

namespace Vevidu::Game {

// Stands in for the command pipeline: keeps every command it is given and
// answers each with success, or, while `HoldAnswers` is set, only when the
// test completes `Answer`.
class RecordingSimulation : public ISimulationManager {
 public:
  Engine::Task<SimulationInitializationResult> Init(std::int64_t /*gameAccountId*/, std::string /*version*/,
                                                    ISaveStateManager* /*saves*/) override {
    return Engine::Task<SimulationInitializationResult>::FromResult({});
  }
  Engine::Task<game::PlayerCommandResult> EnqueueCommand(game::PlayerCommand command) override {
    Commands.push_back(std::move(command));
    if (HoldAnswers) return Answer.GetTask();
    game::PlayerCommandResult result;
    result.set_successful(true);
    return Engine::Task<game::PlayerCommandResult>::FromResult(result);
  }
  Engine::Task<bool> Reset() override { return Engine::Task<bool>::FromResult(true); }
  void Update() override {}
  void Panic(const std::string& /*reason*/) override {}
  void Suspend() override {}
  void Resume() override {}
  void ForceSave() override {}
  bool PersistenceEnabled() const override { return true; }
  void SetPersistenceEnabled(bool /*enabled*/) override {}

  int Count(game::PlayerCommand::PlayerCommandInternalCase commandCase) const {
    return static_cast<int>(std::count_if(Commands.begin(), Commands.end(), [commandCase](const auto& command) {
      return command.PlayerCommandInternal_case() == commandCase;
    }));
  }

  std::vector<game::PlayerCommand> Commands;
  bool HoldAnswers = false;
  Engine::Promise<game::PlayerCommandResult> Answer;
};

}  // namespace Vevidu::Game
