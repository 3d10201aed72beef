/*
 * Adds a card's unique id to the held cards of the turn state or takes it out, as the command's
 * flag asks. The list is searched first, so repeating a command changes nothing.
 */
#include "match/commands/MatchPlayerTurnHeldCardCommand.h"

#include <algorithm>

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnHeldCardCommand::Create(const std::string& matchId, std::int32_t cardUniqueId,
                                                           bool isHeld) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_held_card();
  command->set_match_id(matchId);
  command->set_card_unique_id(cardUniqueId);
  command->set_is_held(isHeld);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnHeldCardCommand::ExecuteCommand(
    const game::MatchPlayerTurnHeldCardCommand& command, Player&, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnHeldCard">([&] {
    // Null is passed where commands such as the status one pass the player's record, which is why
    // Player goes unnamed here.
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), nullptr);
    auto& held = *turnState->mutable_held_cards();
    const auto found = std::find(held.begin(), held.end(), command.card_unique_id());
    if (command.is_held()) {
      // Added only when absent, so one release is enough later: holding 7 on [3, 7] leaves [3, 7],
      // and releasing it then gives [3].
      if (found == held.end()) held.Add(command.card_unique_id());
    } else if (found != held.end()) {
      // Guarded by the test against end(), which erase must not be given.
      held.erase(found);
    }
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
