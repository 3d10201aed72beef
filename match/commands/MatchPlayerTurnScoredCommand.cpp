/*
 * Carries a slot's score into the turn state and moves the turn on to its next slot. Execution
 * first asks WhyScoreIsRefused, the same check that is open to other callers; a refusal ends in a
 * warning and an OK result, while an accepted score is appended and followed by a new deal.
 */
#include "match/commands/MatchPlayerTurnScoredCommand.h"

#include <utility>

#include "engine/core/Logger.h"
#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnScoredCommand::Create(const std::string& matchId, game::PlayerTurnScore score) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_scored();
  command->set_match_id(matchId);
  *command->mutable_score() = std::move(score);
  return envelope;
}

std::optional<std::string> MatchPlayerTurnScoredCommand::WhyScoreIsRefused(const game::PlayerTurnState& turnState,
                                                                           game::ScoreType slot) {
  // Tested before the slot lookup, so a card with 13 scores gives this reason even for a slot it
  // already holds; with 12 there is room for one more.
  if (turnState.scores_size() >= SlotsPerCard) return "the card is full";
  // Filled by the lookup, whose signature asks for it; only the returned bool matters here.
  const game::PlayerTurnScore* existing = nullptr;
  if (game::TryGetScoreFor(turnState, slot, existing)) return "the slot is scored already";
  return std::nullopt;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnScoredCommand::ExecuteCommand(
    const game::MatchPlayerTurnScoredCommand& command, Player&, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnScored">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), nullptr);
    if (const auto refusal = WhyScoreIsRefused(*turnState, command.score().type())) {
      Engine::Logger::Get("Vevidu.Game.MatchPlayerTurnScoredCommand")
          .Warn("Refused a score in match " + command.match_id() + ": " + *refusal);
      // As a refused draw: logged, nothing changed, and no failure that would stop the pipeline.
      return game::PlayerCommandResultOK();
    }
    *turnState->add_scores() = command.score();
    // Must come after the append, because DealNextSlot takes the number of scores as the slot
    // index: a card with 4 scores gets its fifth above, and the deck is set up for index 5.
    PlayerTurnCommand::DealNextSlot(pellmora, command.match_id(), *turnState);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
