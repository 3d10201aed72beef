#include "match/commands/MatchPlayerTurnScoredCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/MatchServices.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/PlayerCommandResult.h"
#include "schema/game/PlayerTurnState.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kFreeDrawsPerSlot = 2;

}  // namespace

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
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  return PlayerTurnCommand::Run("MatchPlayerTurnScored", [&] {
    PellmoraGameManager& pellmora = MatchServices::RequirePellmora("MatchPlayerTurnScoredCommand");
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), nullptr);
    *turnState->add_scores() = command.score();
    pellmora.SetupDeck(command.match_id(), *turnState, turnState->scores_size());
    game::FillHand(*turnState);
    turnState->set_cost_draw_count(0);
    turnState->set_free_draws_amt(kFreeDrawsPerSlot);
    turnState->clear_held_cards();
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
