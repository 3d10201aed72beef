/*
 * Carries a map of experiment names to variants in a command and writes it over the snapshot held
 * on the player's record.
 */
#include "player/commands/LogExperimentStateCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand LogExperimentStateCommand::Create(const std::map<std::string, std::int32_t>& state) {
  game::PlayerCommand envelope;
  auto& snapshot = *envelope.mutable_log_experiment_state()->mutable_experiment_state();
  for (const auto& [name, variant] : state) snapshot[name] = variant;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> LogExperimentStateCommand::ExecuteCommand(
    const game::LogExperimentStateCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& recorded = *player.Record().mutable_last_recorded_experiment_state();
  // Without the clear, a name missing from the new state would keep its old variant. After {a: 1,
  // b: 2}, a state of {a: 3} leaves only a, and an empty state leaves nothing.
  recorded.clear();
  for (const auto& [name, variant] : command.experiment_state()) recorded[name] = variant;
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
