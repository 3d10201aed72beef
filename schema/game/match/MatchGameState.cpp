/*
 * Keeps a match record's participants, scores and turns, and answers who leads, whether the match
 * is over and what a player last played. AddPlayer has to list the participants before
 * SubmitMatchTurn can credit anyone. A submitted turn then goes into one of two stores: the
 * submitted_turns list when the match is turn-based, the turns map keyed by player id otherwise.
 * The lookups pick their store by the same flag, and the classic ones also read the saved turn in
 * the loaded player's own record.
 */
#include "schema/game/match/MatchGameState.h"

#include <string>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/core/Logger.h"
#include "game/player/player.pb.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {
namespace {

constexpr int kTurnBasedTurns = 26;  // 13 slots for each of two players
constexpr int kRankingChallengeTurns = 1;
const char* const kRankingChallengeMode = "ranking_challenge";

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.MatchGameState"); }

const Player* CurrentPlayer() { return Vevidu::Game::GameState::PlayerRecord(); }

// The current player's saved turn for this match, or null.
const MatchGameStateTurn* SavedTurnOfCurrentPlayer(const MatchGameState& state, std::int64_t playerId) {
  const Player* player = CurrentPlayer();
  // The saved turn lives in the loaded player's record, so it can answer for that one id and no
  // other.
  if (player == nullptr || player->id() != playerId) return nullptr;
  const auto found = player->player_turn_states().find(state.match_id());
  if (found == player->player_turn_states().end() || !found->second.has_saved_turn()) return nullptr;
  return &found->second.saved_turn();
}

}  // namespace

const MatchGamePlayer* GetPlayer(const MatchGameState& state, std::int64_t playerId, bool other) {
  for (const MatchGamePlayer& participant : state.players()) {
    // One comparison serves both searches. With participants 1001 and -1 and playerId 1001,
    // `other` false stops at 1001 and `other` true stops at -1.
    if ((participant.player_id() != playerId) == other) return &participant;
  }
  return nullptr;
}

MatchGamePlayer* GetPlayer(MatchGameState& state, std::int64_t playerId, bool other) {
  return const_cast<MatchGamePlayer*>(GetPlayer(static_cast<const MatchGameState&>(state), playerId, other));
}

const MatchGamePlayer* MyPlayer(const MatchGameState& state) {
  const Player* player = CurrentPlayer();
  return player == nullptr ? nullptr : GetPlayer(state, player->id(), false);
}

MatchGamePlayer* MyPlayer(MatchGameState& state) {
  return const_cast<MatchGamePlayer*>(MyPlayer(static_cast<const MatchGameState&>(state)));
}

const MatchGamePlayer* OpponentPlayer(const MatchGameState& state) {
  const Player* player = CurrentPlayer();
  return player == nullptr ? nullptr : GetPlayer(state, player->id(), true);
}

MatchGamePlayer* OpponentPlayer(MatchGameState& state) {
  return const_cast<MatchGamePlayer*>(OpponentPlayer(static_cast<const MatchGameState&>(state)));
}

bool IsRankingChallenge(const MatchGameState& state) { return state.mode() == kRankingChallengeMode; }

void AddPlayer(MatchGameState& state, std::int64_t playerId) {
  // Leaving early keeps the score of a participant already listed; going on would add a second
  // entry that GetPlayer, which returns the first match, would not reach.
  if (GetPlayer(state, playerId, false) != nullptr) return;
  MatchGamePlayer* participant = state.add_players();
  participant->set_player_id(playerId);
  participant->set_score(0);
}

MatchGameStateTurn CreatePlayerTurn(std::int64_t playerId, std::int32_t turnScore, std::int32_t bonusPoints,
                                    google::protobuf::RepeatedPtrField<PlayerTurnScore> scores,
                                    std::int32_t secondsLeft) {
  MatchGameStateTurn turn;
  turn.set_player_id(playerId);
  // A turnScore of 500 with a bonus of 350 is stored as 850, so a caller that had already added
  // the bonus would count it twice.
  turn.set_score(turnScore + bonusPoints);
  turn.set_seconds_left(secondsLeft);
  turn.set_bonus_points(bonusPoints);
  *turn.mutable_played_at() = ToTimestamp(Vevidu::Game::GameTime::Now());
  *turn.mutable_scores() = std::move(scores);
  return turn;
}

bool SubmitMatchTurn(MatchGameState& state, const MatchGameStateTurn& turn) {
  MatchGamePlayer* mine = MyPlayer(state);
  if (mine == nullptr) {
    Log().Error("Refused a turn for match " + state.match_id() + ": the local player takes no part in it");
    return false;
  }
  MatchGamePlayer* credited = turn.player_id() == mine->player_id() ? mine : OpponentPlayer(state);
  if (credited == nullptr) {
    Log().Error("Refused a turn for match " + state.match_id() + ": it has no opponent to credit");
    return false;
  }
  // Both refusals come before this line, which is what leaves a refused record unchanged. The
  // total grows by every accepted turn, even when the classic map replaces an earlier one: 300 and
  // then 50 gives a total of 350, while the map holds the 50.
  credited->set_score(credited->score() + turn.score());
  if (state.enable_turn_based()) {
    *state.add_submitted_turns() = turn;
  } else {
    (*state.mutable_turns())[turn.player_id()] = turn;
  }
  return true;
}

std::optional<std::int64_t> GetWinningPlayer(const MatchGameState& state) {
  const MatchGamePlayer* mine = MyPlayer(state);
  const MatchGamePlayer* opponent = OpponentPlayer(state);
  if (mine == nullptr || opponent == nullptr) {
    Log().Error("No winner for match " + state.match_id() + ": it lacks the local player or an opponent");
    return std::nullopt;
  }
  if (mine->score() > opponent->score()) return mine->player_id();
  if (opponent->score() > mine->score()) return opponent->player_id();
  // A tie is a present value of 0, unlike the nullopt above, so callers have to check the value
  // and not just whether there is one.
  return 0;
}

bool CheckComplete(const MatchGameState& state) {
  // The mode is tested first because a ranking challenge is judged by the turns map even when the
  // turn-based flag is set.
  if (state.mode() == kRankingChallengeMode) return state.turns_size() == kRankingChallengeTurns;
  if (state.enable_turn_based()) return state.submitted_turns_size() == kTurnBasedTurns;
  // The map holds one entry per player id, so a player who submits twice does not stand in for one
  // who has yet to play.
  return state.turns_size() == state.players_size();
}

std::int32_t GetNumTurnsForPlayer(const MatchGameState& state, std::int64_t playerId) {
  const std::int32_t saved = SavedTurnOfCurrentPlayer(state, playerId) != nullptr ? 1 : 0;
  const std::int32_t filed = state.turns().count(playerId) > 0 ? 1 : 0;
  return saved + filed;
}

const MatchGameStateTurn* GetPlayersLastTurn(const MatchGameState& state, std::int64_t playerId) {
  if (state.enable_turn_based()) {
    // Turns are appended as they are submitted, so walking back from the end meets the player's
    // latest one first.
    for (int i = state.submitted_turns_size() - 1; i >= 0; --i) {
      if (state.submitted_turns(i).player_id() == playerId) return &state.submitted_turns(i);
    }
    return nullptr;
  }
  if (const MatchGameStateTurn* saved = SavedTurnOfCurrentPlayer(state, playerId)) return saved;
  const auto filed = state.turns().find(playerId);
  return filed == state.turns().end() ? nullptr : &filed->second;
}

google::protobuf::RepeatedPtrField<PlayerTurnScore> GetPlayerTurnScores(const MatchGameState& state,
                                                                        std::int64_t playerId) {
  google::protobuf::RepeatedPtrField<PlayerTurnScore> scores;
  // Going through the visitor keeps this list in the visitor's order by construction. The slots
  // are copied, so the result stays valid after the match record changes.
  VisitPlayerTurnScores(state, playerId, [&scores](const PlayerTurnScore& score) { *scores.Add() = score; });
  return scores;
}

}  // namespace game
