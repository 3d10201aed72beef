/*
 * Answers the rule questions about one match by combining three sources: the record's own fields,
 * the game state behind `gameState_`, and the current player's record held by the game-state hub.
 * Both setters end by pointing `gameState_` at the state in use, and the methods that read the
 * state go through that pointer and have an answer ready for null. The completion and next-round
 * checks hold the turn rules, and the log text calls them, so it reports the same answers the game
 * acts on.
 */
#include "services/social/Match.h"

#include <algorithm>
#include <utility>

#include "common/hub/GameState.h"
#include "content/MatchTuningComponent.h"
#include "content/requirements/RequirementChecks.h"
#include "game/player/player.pb.h"
#include "schema/game/match/DrawCost.h"
#include "schema/game/match/MatchGameState.h"

namespace Vevidu::Services::Social {
namespace {

const game::Player* LocalPlayer() { return Vevidu::Game::GameState::PlayerRecord(); }

// The id of the current player; 0, which no match player has, while none is loaded.
std::int64_t LocalPlayerId() {
  const game::Player* player = LocalPlayer();
  return player == nullptr ? 0 : player->id();
}

// Points into the player record's own map, so use the result at once and don't keep it. Null
// covers both no loaded player and no entry for this match.
const game::PlayerTurnState* LocalTurnState(const std::string& matchId) {
  const game::Player* player = LocalPlayer();
  if (player == nullptr) return nullptr;
  const auto found = player->player_turn_states().find(matchId);
  return found == player->player_turn_states().end() ? nullptr : &found->second;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string TurnScoreText(const game::MatchGameState* state, const game::MatchGamePlayer* seat) {
  if (state == nullptr || seat == nullptr) return "null";
  const auto turn = state->turns().find(seat->player_id());
  return turn == state->turns().end() ? "null" : std::to_string(turn->second.score());
}

}  // namespace

void Match::SetDeserializedGameState(game::MatchGameState state) {
  // The state lives on the heap, so `gameState_` keeps pointing at it when the Match is moved:
  // only the owner changes, not the address.
  ownedGameState_ = std::make_unique<game::MatchGameState>(std::move(state));
  gameState_ = ownedGameState_.get();
}

void Match::ShareGameState(game::MatchGameState* state) {
  // An owned state is freed here, so pointers to it taken earlier through DeserializedGameState
  // end with this call.
  ownedGameState_.reset();
  gameState_ = state;
}

bool Match::WasDraw() const {
  return !WinningPlayers.empty() && std::find(WinningPlayers.begin(), WinningPlayers.end(), 0) != WinningPlayers.end();
}

std::string Match::Mode() const { return gameState_ == nullptr ? "unknown" : gameState_->mode(); }

std::int64_t Match::OpponentId() const {
  const std::int64_t me = LocalPlayerId();
  // With Players {7, 9} and local player 7 this gives 9. While no player is loaded `me` is 0, so
  // the first non-zero id is returned.
  for (const std::int64_t id : Players) {
    if (id != me) return id;
  }
  return -1;
}

std::string Match::GetMatchLocale() const { return Locale.empty() ? "en-US" : Locale; }

std::optional<game::MatchTuningComponent> Match::GetMatchTuning() const {
  if (gameState_ == nullptr) return std::nullopt;
  return game::GetMatchTuning(FormatName, Mode());
}

std::int32_t Match::DrawCost() const {
  const std::optional<game::MatchTuningComponent> tuning = GetMatchTuning();
  // The pointer refers to the local optional and is valid for this call only; null stands for "no
  // tuning".
  return game::GetDrawCost(tuning ? &*tuning : nullptr,
                           Game::RequirementChecks::ForCurrentPlayer(Game::RequirementChecks::At::GameTime));
}

bool Match::CheckComplete() const {
  return Status == MatchStatus_Complete || (gameState_ != nullptr && game::CheckComplete(*gameState_));
}

bool Match::CanPlayerPlayNextRound() const {
  if (Status == MatchStatus_Complete) return false;
  if (gameState_ == nullptr || game::CheckComplete(*gameState_)) return false;
  const std::int64_t me = LocalPlayerId();
  // An entry in the game state's turns means the round is already filed, whoever is active.
  if (gameState_->turns().count(me) > 0) return false;
  const game::PlayerTurnState* turnState = LocalTurnState(UniqueId);
  // Without a saved turn the player may play even while the opponent is active. Once a turn is
  // saved, ActivePlayer decides.
  if (turnState == nullptr || !turnState->has_saved_turn()) return true;
  return ActivePlayer == me;
}

std::string Match::PrintInfo() const {
  const std::int64_t me = LocalPlayerId();
  std::string info = UniqueId + "\n";
  info += std::string("ActivePlayer: ") + (ActivePlayer == me ? "Player" : "Opponent") + "\n";
  info += std::string("Complete: ") + BoolText(CheckComplete()) + "\n";
  info += std::string("Can Play Next: ") + BoolText(CanPlayerPlayNextRound()) + "\n";
  info += "--- Players ---\n";
  if (gameState_ != nullptr) {
    for (const game::MatchGamePlayer& seat : gameState_->players()) {
      info += std::string("\t ") + (seat.player_id() == me ? "Player" : "Opponent") + ": " +
              std::to_string(seat.score()) + "\n";
    }
  }
  info += "--- Turns ---\n";
  // The last argument selects the seat: false for the player's own, true for the other one.
  const game::MatchGamePlayer* mine = gameState_ == nullptr ? nullptr : game::GetPlayer(*gameState_, me, false);
  const game::MatchGamePlayer* theirs = gameState_ == nullptr ? nullptr : game::GetPlayer(*gameState_, me, true);
  info += "\t Player: " + TurnScoreText(gameState_, mine) + " - Opponent: " + TurnScoreText(gameState_, theirs) + "\n";
  const game::PlayerTurnState* turnState = LocalTurnState(UniqueId);
  info += "Saved Turn: " +
          (turnState != nullptr && turnState->has_saved_turn() ? std::to_string(turnState->saved_turn().score())
                                                               : std::string("null")) +
          "\n";
  return info;
}

}  // namespace Vevidu::Services::Social
