/*
 * Carries one experiment's assignment decision to the player's record, where decisions sit in a
 * map keyed by experiment name. Creation and execution each copy the same four values by hand, so
 * a new value has to be added in both to be saved.
 */
#include "player/commands/RecordExperimentDecisionCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand RecordExperimentDecisionCommand::Create(const std::string& experimentName, float hashRoll,
                                                            bool hasAssignedTreatment, std::int32_t assignedTreatment) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_record_experiment_decision();
  command->set_experiment_name(experimentName);
  command->set_hash_roll(hashRoll);
  // The flag and the treatment number travel separately, and the number is copied even when the
  // flag is false.
  command->set_has_assigned_treatment(hasAssignedTreatment);
  command->set_assigned_treatment(assignedTreatment);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordExperimentDecisionCommand::ExecuteCommand(
    const game::RecordExperimentDecisionCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // Starts from an empty message and not from the stored one, so nothing of an earlier decision
  // survives the assignment below.
  game::ExperimentState state;
  state.set_experiment_name(command.experiment_name());
  state.set_hash_roll(command.hash_roll());
  state.set_has_assigned_treatment(command.has_assigned_treatment());
  state.set_assigned_treatment(command.assigned_treatment());
  (*player.Record().mutable_experiment_states())[command.experiment_name()] = std::move(state);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
