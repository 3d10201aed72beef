/*
 * Turns a stored bot match into the social client's match record and derives two text keys from
 * its type. ToMatch copies the plain fields, shares the game state and works out the winners, with
 * the player's id looked up once at the start. The keys depend on the match type alone.
 */
#include "match/play/LocalMatch.h"

#include "common/hub/GameState.h"
#include "game/player/player.pb.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"

namespace game {
namespace {

constexpr std::int64_t kBotPlayerId = -1;

std::int64_t LocalPlayerId() {
  // Without a current player the id is 0, the same number that stands for a draw among the
  // winners.
  const Player* player = Vevidu::Game::GameState::PlayerRecord();
  return player == nullptr ? 0 : player->id();
}

}  // namespace

Vevidu::Services::Social::Match ToMatch(LocalMatch& localMatch) {
  using Vevidu::Services::Social::Match;
  const std::int64_t me = LocalPlayerId();
  Match match;
  match.ShareGameState(localMatch.mutable_game_state());
  match.UniqueId = localMatch.unique_id();
  match.Status = localMatch.status();
  match.ActivePlayer = localMatch.is_player_turn() ? me : kBotPlayerId;
  match.IsBotMatch = true;
  match.LastMoveOn = localMatch.last_move_on();
  match.Conceded = localMatch.conceded();
  // Set even when nobody conceded, so read Conceded first.
  match.ConcededBy = localMatch.conceded() ? me : kBotPlayerId;
  match.FormatName = LocalMatchFormat;
  match.Locale = localMatch.game_state().local();
  match.TurnCount = localMatch.turn_count();
  match.Players = {me, kBotPlayerId};
  if (localMatch.status() == Match::MatchStatus_Complete) {
    // A concession outranks the scores: conceding at 900 to 100 still makes the bot the winner.
    if (localMatch.conceded()) {
      match.WinningPlayers.push_back(kBotPlayerId);
    } else if (const std::optional<std::int64_t> winner = GetWinningPlayer(localMatch.game_state())) {
      // Without both seats there is no winner to name (logged by the lookup).
      match.WinningPlayers.push_back(*winner);
    }
  }
  match.LocalMatch = &localMatch;
  return match;
}

std::string GetMode(const LocalMatch& localMatch) {
  return localMatch.local_match_type() == DuelJourney ? "duel_journey" : "";
}

std::string GetLeagueActionKey(const LocalMatch& localMatch) {
  return localMatch.local_match_type() == DuelJourney ? "DuelJourney" : "";
}

}  // namespace game
