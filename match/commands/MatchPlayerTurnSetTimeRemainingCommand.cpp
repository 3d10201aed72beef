/*
 * Packs a clock value and a match id into a command and, when it is executed, overwrites the time
 * remaining in the match's turn state.
 */
#include "match/commands/MatchPlayerTurnSetTimeRemainingCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnSetTimeRemainingCommand::Create(const std::string& matchId, float timeRemaining) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_set_time_remaining();
  command->set_match_id(matchId);
  command->set_time_remaining(timeRemaining);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnSetTimeRemainingCommand::ExecuteCommand(
    const game::MatchPlayerTurnSetTimeRemainingCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnSetTimeRemaining">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    // Replaces the old value rather than subtracting from it, so the caller sends what is left:
    // with 60 stored, a command carrying 45.5 leaves 45.5. Reaching zero does not change the
    // status here.
    turnState->set_time_remaining(command.time_remaining());
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
