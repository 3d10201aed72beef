/*
 * Carries a list of requests into the player's record, optionally tied to one step of a match
 * end's report. The handler deals with the step first and then appends the requests, so both
 * changes belong to one command.
 */
#include "player/commands/AddOwedServiceRequestsCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/OwedServiceRequest.h"
#include "schema/game/match/MatchEndReport.h"

namespace Vevidu::Game {

game::PlayerCommand AddOwedServiceRequestsCommand::Create(const std::vector<game::OwedServiceRequest>& requests,
                                                          const game::MatchEndReportStep& reportStep) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_add_owed_service_requests();
  for (const game::OwedServiceRequest& request : requests) *command.add_requests() = request;
  // A step without a name is left out, and the handler then reads a default step whose name is
  // empty.
  if (!reportStep.step().empty()) *command.mutable_report_step() = reportStep;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> AddOwedServiceRequestsCommand::ExecuteCommand(
    const game::AddOwedServiceRequestsCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  // Has to come before the loop: a false result ends the command in success with no request added.
  if (!game::TakeReportStep(record, command.report_step())) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  }
  for (const game::OwedServiceRequest& request : command.requests()) {
    // The lookup sees requests appended earlier in this loop, so tokens a, a, b add only a and b.
    // A request with an empty token is dropped.
    if (request.token().empty() || game::FindOwedRequest(record, request.token()) != nullptr) continue;
    *record.add_owed_service_requests() = request;
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
