#pragma once

namespace Vevidu::Game {

// The announcement of a running season, once per start year. Opening it
// writes what its showing leaves behind (the season's year flag and the
// reminder's wait), so the home tab moves on to its next prompt afterwards.
class SeasonalAchievementStartingDialog {
 public:
  static constexpr const char* YearFlagSuffix = "_year";

  // A season is active and its year flag differs from the year it started.
  static bool ShouldDisplay();
  // Opens the season's own dialog asset, if it has one; true when it opened it.
  static bool Display();
};

}  // namespace Vevidu::Game
