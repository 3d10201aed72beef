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

namespace {

constexpr const char* NoTuningText = "No team tuning was present";
constexpr const char* UnpaidText = "Failed to charge - couldn't meet requirements";

RequirementManager& Requirements() {
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr) throw std::logic_error("No requirement manager to charge a team's cost with");
  return *requirements;
}

}  // namespace

std::optional<std::string> RecordTeamCreatedCommand::WhyChargeIsRefused(Player& player, Common::DateTime now) {
  const game::GlobalTuningComponent& tuning = player.Tuning();
  if (!tuning.has_teams()) return NoTuningText;
  if (!tuning.teams().has_team_create_cost()) return std::nullopt;
  if (!Requirements().CheckRequirement(tuning.teams().team_create_cost(), player, now)) return UnpaidText;
  return std::nullopt;
}

Engine::Task<game::PlayerCommandResult> RecordTeamCreatedCommand::ExecuteCommand(const game::RecordTeamCreatedCommand&,
                                                                                 Player& player,
                                                                                 const game::PlayerCommand&,
                                                                                 const game::PlayerCommandBatch&,
                                                                                 PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  const game::GlobalTuningComponent& tuning = player.Tuning();
  if (!tuning.has_teams()) return Result::FromResult(game::PlayerCommandResultError(NoTuningText));
  if (!tuning.teams().has_team_create_cost()) return Result::FromResult(game::PlayerCommandResultOK());
  google::protobuf::RepeatedPtrField<game::Requirement> costs;
  *costs.Add() = tuning.teams().team_create_cost();
  if (!Requirements().AssessCosts(costs, {{StatsProp::additional_source, std::string("CreateTeamCost")}})) {
    return Result::FromResult(game::PlayerCommandResultError(UnpaidText));
  }
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
