/*
 * Creates a match against the bot and files it in the player's local matches. Create copies its
 * arguments into the command, and ExecuteCommand builds a full match record from them inside
 * PlayerTurnCommand::Run. The record is assembled apart from the player and moved into the map as
 * the last step.
 */
#include "match/commands/CreateLocalMatchCommand.h"

#include <utility>

#include "match/commands/PlayerTurnCommand.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

// Takes the bot's seat in the game state, next to the player's record id.
constexpr std::int64_t kBotPlayerId = -1;

}  // namespace

game::PlayerCommand CreateLocalMatchCommand::Create(const std::string& uniqueId, game::LocalMatchType type,
                                                    game::MatchGameState gameState, const std::string& opponentIcon,
                                                    const std::string& opponentName, std::int64_t eventId,
                                                    const std::string& /*mode*/) {
  game::PlayerCommand envelope;
  game::CreateLocalMatchCommand& command = *envelope.mutable_create_local_match();
  command.set_unique_id(uniqueId);
  command.set_type(type);
  *command.mutable_game_state() = std::move(gameState);
  command.set_opponent_icon(opponentIcon);
  command.set_opponent_name(opponentName);
  command.set_event_id(eventId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> CreateLocalMatchCommand::ExecuteCommand(
    const game::CreateLocalMatchCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  // The body borrows command and player by reference, so both have to outlive its run.
  return PlayerTurnCommand::Run<"CreateLocalMatch">([&] {
    // Tests presence, not content: a state that is set but empty passes. It runs before anything
    // is built, so the error leaves the player untouched.
    if (!command.has_game_state()) {
      return game::PlayerCommandResultError("Cannot create local match " + command.unique_id() +
                                            " without a game state");
    }
    // Filled in as a local, so a step that throws before the final move leaves an earlier record
    // under the same id intact.
    game::LocalMatch local;
    local.set_unique_id(command.unique_id());
    local.set_local_match_type(command.type());
    *local.mutable_game_state() = command.game_state();
    // Seats already listed are kept as they are, so a state built with seats does not get a second pair.
    game::AddPlayer(*local.mutable_game_state(), player.Record().id());
    // Added after the player, which keeps the player's seat ahead of the bot's when the state
    // arrives without seats.
    game::AddPlayer(*local.mutable_game_state(), kBotPlayerId);
    local.set_is_player_turn(true);
    local.set_status(Services::Social::Match::MatchStatus_InProgress);
    local.set_last_move_on(PlayerTurnCommand::GameClockUnixSeconds());
    local.set_opponent_icon(command.opponent_icon());
    local.set_opponent_name(command.opponent_name());
    local.set_event_id(command.event_id());
    (*player.Record().mutable_local_matches())[command.unique_id()] = std::move(local);
    return game::PlayerCommandResultOK();
  });
}

}  // namespace Vevidu::Game
