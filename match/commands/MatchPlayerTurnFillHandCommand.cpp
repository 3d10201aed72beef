/*
 * Builds the command that asks for a match's hand to be dealt up and, on execution, fetches the
 * turn state for that match and leaves the dealing to the shared FillHand.
 */
#include "match/commands/MatchPlayerTurnFillHandCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnFillHandCommand::Create(const std::string& matchId) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_fill_hand();
  command->set_match_id(matchId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnFillHandCommand::ExecuteCommand(
    const game::MatchPlayerTurnFillHandCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  // The steps can capture by reference because Run calls them before it returns; an exception they
  // throw comes back inside the task.
  return PlayerTurnCommand::Run<"MatchPlayerTurnFillHand">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    game::FillHand(*turnState);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
