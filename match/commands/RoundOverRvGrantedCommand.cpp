/*
 * Carries a match id in a command envelope and, when the command runs, sets one flag on that
 * match's turn state in the player's record.
 */
#include "match/commands/RoundOverRvGrantedCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand RoundOverRvGrantedCommand::Create(const std::string& matchId) {
  game::PlayerCommand envelope;
  envelope.mutable_round_over_rv_granted()->set_match_id(matchId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> RoundOverRvGrantedCommand::ExecuteCommand(
    const game::RoundOverRvGrantedCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"RoundOverRvGranted">([&] {
    // The state is found by the command's match id, within this player's record. Setting the flag
    // is a plain overwrite, so a repeated command ends in the same state.
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    turnState->set_claimed_round_over_rv(true);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
