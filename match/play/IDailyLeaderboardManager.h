#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/competitions/tuning_events.pb.h"
#include "match/play/ScoreSubmission.h"

namespace Vevidu::Game {

// The daily and weekly leaderboards, as far as a match reports to them. The
// events feature implements it.
class IDailyLeaderboardManager {
 public:
  virtual ~IDailyLeaderboardManager() = default;
  // Submits the score to the active leaderboard of that type as event
  // progress; nothing when none is active. Under a request key the score goes under a token made of it, so the
  // same submission again (a rerun after a kill) is counted once.
  virtual Engine::Task<ScoreSubmission> SubmitLeaderboardScore(game::DailyLeaderboardType type, std::int32_t newScore,
                                                               const std::string& requestKey = {}) = 0;
  // The daily leaderboard feature is unlocked for the player.
  virtual bool IsFeatureUnlocked() const = 0;
};

}  // namespace Vevidu::Game
