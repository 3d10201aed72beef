#pragma once

namespace Vevidu::Game {

// The global and friends leaderboard dialog drawn in code, with its row.
class LeaderboardDialogTemplates {
 public:
  static constexpr float RowHeight = 130;

  static void Register();
};

}  // namespace Vevidu::Game
