/*
 * Sets up the player's turn state when a match is accepted, giving it free draws and a new deck
 * unless it already has cards. ExecuteCommand gets the state from the game manager, and HoldsADeck
 * decides whether this is a first acceptance.
 */
#include "match/commands/MatchPlayerTurnAcceptCommand.h"

#include "engine/core/Logger.h"
#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {
namespace {

// All three piles count, since cards move between them during play: an empty pile with 5 cards in
// hand and 3 discarded still gives 8, a deck in use.
bool HoldsADeck(const game::PlayerTurnState& turnState) {
  return turnState.cards_remaining_size() + turnState.cards_hand_size() + turnState.cards_discarded_size() > 0;
}

}  // namespace

game::PlayerCommand MatchPlayerTurnAcceptCommand::Create(const std::string& matchId) {
  game::PlayerCommand envelope;
  envelope.mutable_match_player_turn_accept()->set_match_id(matchId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnAcceptCommand::ExecuteCommand(
    const game::MatchPlayerTurnAcceptCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnAccept">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    if (HoldsADeck(*turnState)) {
      Engine::Logger::Get("Vevidu.Game.MatchPlayerTurnAcceptCommand")
          .Warn("Match " + command.match_id() + " was accepted before; its deck is kept");
      return game::PlayerCommandResultOK();
    }
    // Set only past the deck check, so accepting again does not refill draws already spent.
    turnState->set_free_draws_amt(PlayerTurnCommand::FreeDrawsPerSlot);
    pellmora.CreateNewMatchDeck(command.match_id(), *turnState);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
