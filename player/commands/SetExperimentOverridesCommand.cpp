/*
 * Carries a full map of experiment overrides in a command and swaps it in for the player's current
 * one.
 */
#include "player/commands/SetExperimentOverridesCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SetExperimentOverridesCommand::Create(const std::map<std::string, std::int32_t>& state) {
  game::PlayerCommand envelope;
  // Selects this command in the envelope even if `state` is empty, so an empty map still makes a
  // command that clears.
  auto& overrides = *envelope.mutable_set_experiment_overrides()->mutable_new_experiment_state();
  for (const auto& [name, variant] : state) overrides[name] = variant;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SetExperimentOverridesCommand::ExecuteCommand(
    const game::SetExperimentOverridesCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& overrides = *player.Record().mutable_experiment_overrides();
  // Without this, names absent from the command would survive: {a:1, b:2} replaced by {b:3} must
  // leave only {b:3}.
  overrides.clear();
  for (const auto& [name, variant] : command.new_experiment_state()) overrides[name] = variant;
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
