#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/commands/commands_match.pb.h"
#include "game/match/player_match.pb.h"
#include "game/templates/content_grants.pb.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

// The outcome of a finished match as the end screens show it: who won, both
// sides' final scores and the player's scored slots, taken from the match as
// it stood when the summary was made, and the rewards of its resolution.
// Built once per match end; not stored.
class MatchEndSummary {
 public:
  enum class Outcome { Won = 0, Lost = 1, Draw = 2 };

  // The summary for the player `playerId` (the current player). Needs the
  // match's game state with the player's and the opponent's seat
  // (std::invalid_argument otherwise). A match that ended before the player
  // filed a turn (conceded early) has no scored slots.
  MatchEndSummary(const Services::Social::Match& match, std::int64_t playerId);

  // Only the match's own facts: the final score and the outcome; `state` is not read.
  static game::MatchCompletionPerformance GetPerformance(const game::MatchGamePlayer& player, Outcome playerOutcome,
                                                         const game::MatchGameState& state);

  // Rewards were granted.
  bool HasGrants() const { return grants.has_value() && !grants->empty(); }
  // Slots that scored a royal flush or a five of a kind, each also counted
  // when it carries one as its bonus score.
  void CountSpecials(std::int32_t& royalFlushCount, std::int32_t& fiveOfAKindCount) const;
  // No slot's own score is 0 (bonus scores are not looked at); true without slots.
  bool NoZeros() const;

  std::string matchId;
  Outcome outcome = Outcome::Lost;
  // The match ran without a turn timer.
  bool timerDisabled = false;
  game::MatchCompletionPerformance playerPerformance;
  game::MatchCompletionPerformance opponentPerformance;
  // The slots of the player's last turn: the whole card of a classic turn,
  // the one slot of a turn-based turn.
  std::vector<game::PlayerTurnScore> playerScores;
  // The rewards granted when the match was resolved; none when it had been
  // resolved before.
  std::optional<std::vector<game::Grant>> grants;

 private:
  static Outcome GetMatchOutcome(const Services::Social::Match& match, std::int64_t playerId);
};

}  // namespace Vevidu::Game
