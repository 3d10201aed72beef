/*
 * Takes the team create cost from the player after a team has been made. WhyChargeIsRefused is the
 * question to ask beforehand and only checks the cost; ExecuteCommand is the charge, which runs
 * only while the pending flag is set in the record. Both read the same tuning, and a refusal
 * during the charge ends as a logged OK through Refuse.
 */
#include "features/teams/RecordTeamCreatedCommand.h"

#include <stdexcept>
#include <string>

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand RecordTeamCreatedCommand::Create() {
  game::PlayerCommand envelope;
  // There are no fields to fill here, yet the call is needed: mutable access marks the
  // team_created message as present in the envelope.
  envelope.mutable_team_created();
  return envelope;
}

namespace {

constexpr const char* NoTuningText = "No team tuning was present";
constexpr const char* UnpaidText = "Failed to charge - couldn't meet requirements";
constexpr const char* NotPendingText = "No team creation is pending";

RequirementManager& Requirements() {
  RequirementManager* requirements = RequirementManager::Installed();
  // A missing manager throws, so unlike a refusal it does not end in an OK answer.
  if (requirements == nullptr) throw std::logic_error("No requirement manager to charge a team's cost with");
  return *requirements;
}

// The team is made whatever the charge does, so a refusal only logs: a failed command would panic the game.
Engine::Task<game::PlayerCommandResult> Refuse(const char* why) {
  Engine::Logger::Get("Vevidu.Game.RecordTeamCreatedCommand").Warn(std::string("Team charge refused: ") + why);
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace

std::optional<std::string> RecordTeamCreatedCommand::WhyChargeIsRefused(Player& player, Common::DateTime now) {
  const game::GlobalTuningComponent& tuning = player.Tuning();
  if (!tuning.has_teams()) return NoTuningText;
  // A team tuning without a cost means a free team, so there is nothing to refuse.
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
  // Charged once per creation: a flow resumed after a restart and the next run's settling may both ask.
  if (player.GetFlag(PendingFlag, 0) == 0) return Refuse(NotPendingText);
  // Erased before the tuning and cost are looked at, so a refused charge uses up the pending
  // creation too and a second run stops at the check above.
  player.Record().mutable_flags()->erase(PendingFlag);
  const game::GlobalTuningComponent& tuning = player.Tuning();
  if (!tuning.has_teams()) return Refuse(NoTuningText);
  if (!tuning.teams().has_team_create_cost()) return Result::FromResult(game::PlayerCommandResultOK());
  google::protobuf::RepeatedPtrField<game::Requirement> costs;
  *costs.Add() = tuning.teams().team_create_cost();
  if (!Requirements().AssessCosts(costs, {{StatsProp::additional_source, std::string("CreateTeamCost")}})) {
    return Refuse(UnpaidText);
  }
  return Result::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
