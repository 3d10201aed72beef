#include "match/commands/MatchPlayerTurnScoredCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnScoredCommand::Create(const std::string& matchId,
                                                         const game::PlayerTurnScore& score) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_scored();
  command->set_match_id(matchId);
  *command->mutable_score() = score;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnScoredCommand::ExecuteCommand(
    const game::MatchPlayerTurnScoredCommand& command, Player&, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run("MatchPlayerTurnScored", [&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), nullptr);
    *turnState->add_scores() = command.score();
    PlayerTurnCommand::DealNextSlot(pellmora, command.match_id(), *turnState);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
