/*
 * Opens a turn by resetting the parts of the turn state that belong to a single turn, all within
 * one execution. It deals nothing, so play begins with the hand the state already has.
 */
#include "match/commands/MatchPlayerTurnStartCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnStartCommand::Create(const std::string& matchId, float turnTime) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_start();
  command->set_match_id(matchId);
  command->set_turn_time(turnTime);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnStartCommand::ExecuteCommand(
    const game::MatchPlayerTurnStartCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnStart">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    turnState->set_status(game::TurnStarted);
    turnState->set_time_remaining(command.turn_time());
    // The number of scores is also the slot index used by PlayerTurnCommand::DealNextSlot, so
    // emptying the list restarts the card: the first score recorded afterwards makes the count 1
    // and deals for index 1.
    turnState->clear_scores();
    turnState->clear_used_power_ups();
    turnState->set_claimed_round_over_rv(false);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
