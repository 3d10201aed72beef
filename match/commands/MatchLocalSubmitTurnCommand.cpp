/*
 * Files a finished turn in the game state of a local match, then brings the match's own clock,
 * turn count and status in line with it. Create moves the turn into a command envelope;
 * ExecuteCommand finds the match in the player's record and hands the turn to SubmitMatchTurn. The
 * match's own fields change only after that call succeeds.
 */
#include "match/commands/MatchLocalSubmitTurnCommand.h"

#include <utility>

#include "match/commands/PlayerTurnCommand.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {

game::PlayerCommand MatchLocalSubmitTurnCommand::Create(const std::string& matchId, game::MatchGameStateTurn turn) {
  game::PlayerCommand envelope;
  game::MatchLocalSubmitTurnCommand& command = *envelope.mutable_match_local_submit_turn();
  command.set_match_id(matchId);
  *command.mutable_turn() = std::move(turn);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> MatchLocalSubmitTurnCommand::ExecuteCommand(
    const game::MatchLocalSubmitTurnCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  return PlayerTurnCommand::Run<"MatchLocalSubmitTurn">([&] {
    auto& matches = *player.Record().mutable_local_matches();
    const auto found = matches.find(command.match_id());
    if (found == matches.end()) {
      return game::PlayerCommandResultError("Could not find local match with id " + command.match_id());
    }
    game::LocalMatch& local = found->second;
    // Refused (and logged) with the state unchanged when a seat is missing: a
    // turn that was not filed must not be counted as played.
    if (!game::SubmitMatchTurn(*local.mutable_game_state(), command.turn())) {
      return game::PlayerCommandResultError("Local match " + command.match_id() + " cannot take a turn of player " +
                                            std::to_string(command.turn().player_id()));
    }
    local.set_last_move_on(PlayerTurnCommand::GameClockUnixSeconds());
    // Each accepted turn adds one, so a count of 3 becomes 4, even when the match was complete
    // before.
    local.set_turn_count(local.turn_count() + 1);
    // Checked after the turn is filed, so the last turn itself can complete the match. The status
    // is only ever raised to complete here; an unfinished game state leaves it as it was.
    if (game::CheckComplete(local.game_state())) local.set_status(Services::Social::Match::MatchStatus_Complete);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
