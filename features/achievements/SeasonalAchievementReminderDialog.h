#pragma once

#include <string>

namespace Vevidu::Game {

class SeasonalAchievement;

// The reminder of a running season: only in variant 4 of the seasonal
// experiment, and only once the wait that either seasonal dialog set has run out.
class SeasonalAchievementReminderDialog {
 public:
  static constexpr const char* Experiment = "seasonal_achievements";
  static constexpr int ReminderVariant = 4;
  static constexpr double CooldownHours = 4;

  static bool ShouldDisplay();
  // Opens the season's own reminder asset and starts the next wait.
  static bool Display();
  // The reminder's wait ends 4 hours from now; nothing without an active season.
  static void SetCooldown();
  // "<template name>_<start year>".
  static std::string GetTimerFlag(const SeasonalAchievement& seasonal);
};

}  // namespace Vevidu::Game
