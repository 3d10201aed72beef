#pragma once

#include <cstdint>

#include "engine/core/Task.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

// The league leaderboard list of the match end, as far as the points fly
// onto the player's row. The leagues subsystem implements it and installs
// the builder that puts one into the match end's league panel.
class ILeagueListView {
 public:
  // Builds a list under `parent`; the list is a component of the new nodes.
  using Builder = void (*)(Engine::Node& parent);

  virtual ~ILeagueListView() = default;
  // The one the game installs; null before, and the match end then has no league panel.
  static Builder InstalledBuilder();
  static void Install(Builder build);

  virtual void Init() = 0;
  // With `usePlayersLast`, the player sits at the rank last seen with the
  // score lowered by `playerScoreOffset`.
  virtual void RenderLeaderboard(std::int32_t playerScoreOffset, bool usePlayersLast) = 0;
  virtual void ScrollToMyPosition(bool immediate) = 0;
  // The score marker of the local player's row; null when the row is not there or not on screen.
  virtual Engine::Node* PlayerScoreMarker() const = 0;
  // Writes the score into the local player's row, when it shows.
  virtual void SetPlayerScore(std::int32_t score) = 0;
  // Moves the player's row to its real place; completes at the end.
  virtual Engine::Task<void> AnimatePlayerToSpot() = 0;
  // The player's score on the league leaderboard.
  virtual std::int32_t MyScore() const = 0;
  // Waits for league points still on their way to the service and the refresh
  // of the table they made stale; true when the table was refreshed.
  virtual Engine::Task<bool> CatchUpWithTheLeague() = 0;
};

}  // namespace Vevidu::Game
