#pragma once

#include <cstdint>
#include <optional>

#include <google/protobuf/repeated_ptr_field.h>

#include "game/match/player_match.pb.h"

namespace game {

// The members of a match record. "My" player is always the participant whose
// id is the current player's (`GameState::PlayerRecord`), never a player passed in;
// while no player is loaded there is no "my" player.

// The first participant with the given id, or with `other` the first whose id
// differs from it; null when there is none.
const MatchGamePlayer* GetPlayer(const MatchGameState& state, std::int64_t playerId, bool other);
MatchGamePlayer* GetPlayer(MatchGameState& state, std::int64_t playerId, bool other);

const MatchGamePlayer* MyPlayer(const MatchGameState& state);
MatchGamePlayer* MyPlayer(MatchGameState& state);
const MatchGamePlayer* OpponentPlayer(const MatchGameState& state);
MatchGamePlayer* OpponentPlayer(MatchGameState& state);

// `mode` is exactly "ranking_challenge".
bool IsRankingChallenge(const MatchGameState& state);

// Appends a participant with score 0 unless one with that id is listed.
void AddPlayer(MatchGameState& state, std::int64_t playerId);

// A new turn stamped with the game clock. `turnScore` leaves out the
// upper-section bonus, which is passed apart and counted once here: the turn's
// score is their sum. The slots are taken as given: a caller done with its
// own moves them in.
MatchGameStateTurn CreatePlayerTurn(std::int64_t playerId, std::int32_t turnScore, std::int32_t bonusPoints,
                                    google::protobuf::RepeatedPtrField<PlayerTurnScore> scores,
                                    std::int32_t secondsLeft);

// Credits the turn's score to my player when the turn is mine, else to the
// opponent whatever id the turn carries; then files it (turn-based: appended
// to `submitted_turns`; classic: under its own player id in `turns`). Refused,
// with an error log and the record unchanged, when my player or the
// participant to credit is missing. (The record's `SubmitTurn`: the name is
// taken in this namespace by the achievement action enumerator.)
bool SubmitMatchTurn(MatchGameState& state, const MatchGameStateTurn& turn);

// My player's id when my score is higher, the opponent's when theirs is, 0 on
// a tie. Nothing (with an error log) when either participant is missing.
std::optional<std::int64_t> GetWinningPlayer(const MatchGameState& state);

// Every turn of the match has been played: the ranking challenge's single
// turn, 26 turn-based turns, or one classic turn per participant (equality,
// not at least).
bool CheckComplete(const MatchGameState& state);

// The classic turns known for the player (0, 1 or 2): the saved turn of the
// current player's turn state for this match, when the id is the current
// player's, plus the entry of `turns`. Turn-based turns are not counted.
std::int32_t GetNumTurnsForPlayer(const MatchGameState& state, std::int64_t playerId);

// The player's latest turn, or null. Classic: the current player's saved turn
// comes before the filed one.
const MatchGameStateTurn* GetPlayersLastTurn(const MatchGameState& state, std::int64_t playerId);

// A new list of every slot the player has scored in the match.
google::protobuf::RepeatedPtrField<PlayerTurnScore> GetPlayerTurnScores(const MatchGameState& state,
                                                                        std::int64_t playerId);

// Calls `visit` with each slot of GetPlayerTurnScores, in its order, copying none.
template <class Visit>
void VisitPlayerTurnScores(const MatchGameState& state, std::int64_t playerId, Visit visit) {
  if (state.enable_turn_based()) {
    for (const MatchGameStateTurn& turn : state.submitted_turns()) {
      if (turn.player_id() != playerId) continue;
      for (const PlayerTurnScore& score : turn.scores()) visit(score);
    }
    return;
  }
  if (const MatchGameStateTurn* last = GetPlayersLastTurn(state, playerId)) {
    for (const PlayerTurnScore& score : last->scores()) visit(score);
  }
}

}  // namespace game
