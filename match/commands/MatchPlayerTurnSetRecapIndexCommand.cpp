/*
 * Packs a recap index and a match id into a command and, when it is executed, writes that index
 * over the one kept in the match's turn state.
 */
#include "match/commands/MatchPlayerTurnSetRecapIndexCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "match/play/PellmoraGameManager.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/PlayerTurnState.h"

namespace Vevidu::Game {

game::PlayerCommand MatchPlayerTurnSetRecapIndexCommand::Create(const std::string& matchId, std::int32_t recapIndex) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_match_player_turn_set_recap_index();
  command->set_match_id(matchId);
  command->set_recap_index(recapIndex);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchPlayerTurnSetRecapIndexCommand::ExecuteCommand(
    const game::MatchPlayerTurnSetRecapIndexCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&, const PellmoraGameManager& pellmora) {
  return PlayerTurnCommand::Run<"MatchPlayerTurnSetRecapIndex">([&] {
    MaybeOwned<game::PlayerTurnState> turnState = pellmora.GetPlayerTurnState(command.match_id(), &player.Record());
    // Stored without comparing it to the old value, so the last command executed wins: 5 followed
    // by 3 leaves 3. The index is not checked against the match's submitted turns here.
    turnState->set_last_recap_index(command.recap_index());
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
