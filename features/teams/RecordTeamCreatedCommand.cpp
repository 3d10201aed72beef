#include "features/teams/RecordTeamCreatedCommand.h"

#include <stdexcept>
#include <string>

#include "player/Player.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand RecordTeamCreatedCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_team_created();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RecordTeamCreatedCommand::ExecuteCommand(const game::RecordTeamCreatedCommand&,
                                                                                 Player& player,
                                                                                 const game::PlayerCommand&,
                                                                                 const game::PlayerCommandBatch&,
                                                                                 PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  const game::GlobalTuningComponent& tuning = player.Tuning();
  if (!tuning.has_teams()) return Result::FromResult(game::PlayerCommandResultError("No team tuning was present"));
  if (!tuning.teams().has_team_create_cost()) return Result::FromResult(game::PlayerCommandResultOK());
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr) throw std::logic_error("No requirement manager to charge a team's cost with");
  google::protobuf::RepeatedPtrField<game::Requirement> costs;
  *costs.Add() = tuning.teams().team_create_cost();
  if (!requirements->AssessCosts(costs, {{StatsProp::additional_source, std::string("CreateTeamCost")}})) {
    return Result::FromResult(game::PlayerCommandResultError("Failed to charge - couldn't meet requirements"));
  }
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
