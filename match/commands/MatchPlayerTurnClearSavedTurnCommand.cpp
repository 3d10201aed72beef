/*
 * Removes the saved turn from the player's turn state for one match, which it gets through the
 * game manager by the id that Create put in the envelope.
 */
#include "match/commands/MatchPlayerTurnClearSavedTurnCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnClearSavedTurnCommand::Create(const std::string& matchId) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_clear_saved_turn();
  command->set_match_id(matchId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnClearSavedTurnCommand::ExecuteCommand(
    const game::MatchPlayerTurnClearSavedTurnCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnClearSavedTurn">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    // Only this field is cleared; the cards, draws and status of the turn state stay. Clearing a
    // field that is not set does nothing, so running the command twice ends the same way.
    turnState->clear_saved_turn();
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
