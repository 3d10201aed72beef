#pragma once

namespace Vevidu::Game {

// The global and friends leaderboard dialog drawn in code, with its row.
class LeaderboardDialogTemplates {
 public:
  // A finger's tap and its margins: the invite button fills the row.
  static constexpr float RowHeight = 150;

  static void Register();
};

}  // namespace Vevidu::Game
