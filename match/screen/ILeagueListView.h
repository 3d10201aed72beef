#pragma once

#include <cstdint>

#include "engine/core/Task.h"

namespace Vevidu::Game {

class LeagueLeaderboardCell;

// The league leaderboard list of the match end, as far as the points fly
// onto the player's row. The leagues subsystem implements it.
class ILeagueListView {
 public:
  virtual ~ILeagueListView() = default;
  virtual void Init() = 0;
  // With `usePlayersLast`, the player sits at the rank last seen with the
  // score lowered by `playerScoreOffset`.
  virtual void RenderLeaderboard(std::int32_t playerScoreOffset, bool usePlayersLast) = 0;
  virtual void ScrollToMyPosition(bool immediate) = 0;
  // The local player's row; null when it is not there or not on screen.
  virtual LeagueLeaderboardCell* GetPlayerCell() = 0;
  // Moves the player's row to its real place; completes at the end.
  virtual Engine::Task<void> AnimatePlayerToSpot() = 0;
  // The player's score on the league leaderboard.
  virtual std::int64_t MyScore() const = 0;
};

}  // namespace Vevidu::Game
