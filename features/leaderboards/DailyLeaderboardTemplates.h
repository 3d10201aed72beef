#pragma once

namespace Vevidu::Game {

// The boards' over dialog, two-tab dialog and pill drawn in code.
class DailyLeaderboardTemplates {
 public:
  static constexpr const char* Pill = "UI/Widgets/DailyLeaderboardPill";
  static constexpr float RowHeight = 130;
  static constexpr float BreakHeight = 60;

  static void Register();
};

}  // namespace Vevidu::Game
