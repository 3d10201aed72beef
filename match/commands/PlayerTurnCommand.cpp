/*
 * Holds the non-template steps shared by the match commands: dealing for a new slot and reading
 * the game clock.
 */
#include "match/commands/PlayerTurnCommand.h"

#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

void PlayerTurnCommand::DealNextSlot(const PellmoraGameManager& pellmora, const std::string& matchId,
                                     game::PlayerTurnState& turnState) {
  // The deck comes first because FillHand draws from the pile. With 3 scores on the state, this
  // sets up index 3.
  pellmora.SetupDeck(matchId, turnState, turnState.scores_size());
  game::FillHand(turnState);
  turnState.set_cost_draw_count(0);
  turnState.set_free_draws_amt(FreeDrawsPerSlot);
  turnState.clear_held_cards();
}

std::int64_t PlayerTurnCommand::GameClockUnixSeconds() {
  return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(GameTime::Now()));
}

}  // namespace Vevidu::Game
