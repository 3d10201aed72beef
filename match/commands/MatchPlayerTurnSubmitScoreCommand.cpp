/*
 * Appends one slot's score to the turn state and ensures that the player's record has statistics.
 * Unlike MatchPlayerTurnScoredCommand, it does not deal for the next slot, so it suits a step that
 * must leave the cards as they are.
 */
#include "match/commands/MatchPlayerTurnSubmitScoreCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnSubmitScoreCommand::Create(const std::string& matchId,
                                                              const game::PlayerTurnScore& score) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_submit_score();
  command->set_match_id(matchId);
  *command->mutable_score() = score;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnSubmitScoreCommand::ExecuteCommand(
    const game::MatchPlayerTurnSubmitScoreCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnSubmitScore">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    *turnState->add_scores() = command.score();
    // Calling the mutable accessor is what creates the empty message and marks it present, so its
    // result is not needed. Statistics that exist already are left untouched.
    if (!player.Record().has_player_stats()) player.Record().mutable_player_stats();
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
