/*
 * Builds and runs the command that removes owed service requests from the player's record by
 * token. Create copies the tokens into an envelope; ExecuteCommand drops each request whose token
 * is among them.
 */
#include "player/commands/SettleOwedServiceRequestsCommand.h"

#include <algorithm>

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand SettleOwedServiceRequestsCommand::Create(const std::vector<std::string>& tokens) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_settle_owed_service_requests();
  for (const std::string& token : tokens) command.add_tokens(token);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> SettleOwedServiceRequestsCommand::ExecuteCommand(
    const game::SettleOwedServiceRequestsCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& owed = *player.Record().mutable_owed_service_requests();
  const auto& tokens = command.tokens();
  // remove_if moves the kept requests to the front in their old order and erase cuts the rest: a,
  // b, c with tokens b, x leaves a, c. A repeated token does no harm.
  owed.erase(std::remove_if(owed.begin(), owed.end(),
                            [&](const game::OwedServiceRequest& request) {
                              return std::find(tokens.begin(), tokens.end(), request.token()) != tokens.end();
                            }),
             owed.end());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
