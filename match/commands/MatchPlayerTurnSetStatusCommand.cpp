/*
 * Packs a turn status and a match id into a command and, when it is executed, writes the status
 * into the turn state looked up with the player's record.
 */
#include "match/commands/MatchPlayerTurnSetStatusCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnSetStatusCommand::Create(const std::string& matchId, game::PlayerTurnStatus status) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_set_status();
  command->set_match_id(matchId);
  command->set_status(status);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnSetStatusCommand::ExecuteCommand(
    const game::MatchPlayerTurnSetStatusCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnSetStatus">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    // No transition is checked and nothing else follows from the change: setting TurnStarted here
    // leaves the clock and the scores alone, whereas MatchPlayerTurnStartCommand resets them too.
    turnState->set_status(command.status());
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
