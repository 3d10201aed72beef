#include "player/commands/AddOwedServiceRequestsCommand.h"

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/OwedServiceRequest.h"

namespace Vevidu::Game {

game::PlayerCommand AddOwedServiceRequestsCommand::Create(const std::vector<game::OwedServiceRequest>& requests) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_add_owed_service_requests();
  for (const game::OwedServiceRequest& request : requests) *command.add_requests() = request;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> AddOwedServiceRequestsCommand::ExecuteCommand(
    const game::AddOwedServiceRequestsCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::Player& record = player.Record();
  for (const game::OwedServiceRequest& request : command.requests()) {
    if (request.token().empty() || game::FindOwedRequest(record, request.token()) != nullptr) continue;
    *record.add_owed_service_requests() = request;
  }
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
