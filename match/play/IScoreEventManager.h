#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "match/play/ScoreSubmission.h"

namespace Vevidu::Game {

// A score event (the high-score or the total-score event), as far as a match
// reports to it. The events feature implements it.
class IScoreEventManager {
 public:
  virtual ~IScoreEventManager() = default;
  // Logs the match's score as event progress while the event's leaderboard is
  // active (the high-score event only the improvement over the player's event
  // score); a failure is logged, never raised. A request key makes its token, as the daily boards' does.
  virtual Engine::Task<ScoreSubmission> SubmitLeaderboardScore(std::int32_t newScore,
                                                               const std::string& requestKey = {}) = 0;
};

}  // namespace Vevidu::Game
