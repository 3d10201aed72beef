/*
 * Condenses a finished match into a value object for one player. The constructor works in order:
 * it checks the game state, derives the outcome from the winners list, turns both seats into
 * performances and copies the slots of the player's last turn. CountSpecials and NoZeros later
 * read those copied slots, so they need neither the match nor its state.
 */
#include "match/play/MatchEndSummary.h"

#include <algorithm>
#include <stdexcept>

#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

MatchEndSummary::Outcome Mirrored(MatchEndSummary::Outcome outcome) {
  switch (outcome) {
    case MatchEndSummary::Outcome::Won: return MatchEndSummary::Outcome::Lost;
    case MatchEndSummary::Outcome::Lost: return MatchEndSummary::Outcome::Won;
    case MatchEndSummary::Outcome::Draw: break;
  }
  return MatchEndSummary::Outcome::Draw;
}

const game::MatchGamePlayer& RequireSeat(const game::MatchGamePlayer* seat, const std::string& matchId,
                                         const char* whose) {
  if (seat == nullptr) throw std::invalid_argument("The match " + matchId + " has no seat for " + whose);
  return *seat;
}

// The halves are joined with or, so a slot counts once per type: a five of a kind scored 500 with
// a five of a kind bonus gives true, not two. The bonus is matched by type alone, while the slot's
// own type also needs a score above 0.
bool Is(const game::PlayerTurnScore& slot, game::ScoreType type) {
  return (slot.type() == type && slot.score() > 0) || (slot.has_bonus_score() && slot.bonus_score().type() == type);
}

}  // namespace

MatchEndSummary::MatchEndSummary(const Services::Social::Match& match, std::int64_t playerId)
    : matchId(match.UniqueId) {
  const game::MatchGameState* state = match.DeserializedGameState();
  if (state == nullptr) throw std::invalid_argument("The match " + matchId + " has no game state");

  outcome = GetMatchOutcome(match, playerId);
  playerPerformance = GetPerformance(RequireSeat(game::MyPlayer(*state), matchId, "the player"), outcome, *state);
  // The opponent's result is the player's turned round, not a second lookup: with no winners
  // listed the player is Lost and the opponent therefore Won.
  opponentPerformance =
      GetPerformance(RequireSeat(game::OpponentPlayer(*state), matchId, "the opponent"), Mirrored(outcome), *state);
  if (const game::MatchGameStateTurn* lastTurn = game::GetPlayersLastTurn(*state, playerId)) {
    playerScores.assign(lastTurn->scores().begin(), lastTurn->scores().end());
  }
}

MatchEndSummary::Outcome MatchEndSummary::GetMatchOutcome(const Services::Social::Match& match, std::int64_t playerId) {
  const auto& winners = match.WinningPlayers;
  // The 0 is looked for first because it outranks the player's id: winners 5 and 0 give player 5 a
  // draw, not a win.
  if (std::find(winners.begin(), winners.end(), 0) != winners.end()) return Outcome::Draw;
  if (std::find(winners.begin(), winners.end(), playerId) != winners.end()) return Outcome::Won;
  return Outcome::Lost;
}

game::MatchCompletionPerformance MatchEndSummary::GetPerformance(const game::MatchGamePlayer& player,
                                                                 Outcome playerOutcome, const game::MatchGameState&) {
  game::MatchCompletionPerformance performance;
  performance.set_total_points_won(player.score());
  performance.set_did_win(playerOutcome == Outcome::Won);
  performance.set_did_draw(playerOutcome == Outcome::Draw);
  return performance;
}

void MatchEndSummary::CountSpecials(std::int32_t& royalFlushCount, std::int32_t& fiveOfAKindCount) const {
  royalFlushCount = 0;
  fiveOfAKindCount = 0;
  for (const game::PlayerTurnScore& slot : playerScores) {
    if (Is(slot, game::RoyalFlush)) ++royalFlushCount;
    if (Is(slot, game::FiveOfAKind)) ++fiveOfAKindCount;
  }
}

bool MatchEndSummary::NoZeros() const {
  return std::none_of(playerScores.begin(), playerScores.end(),
                      [](const game::PlayerTurnScore& slot) { return slot.score() == 0; });
}

}  // namespace Vevidu::Game
