#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class SeasonalAchievement;
class SeasonalAchievementUI;

// The reminder of a running season, showing its track: only in variant 4 of
// the seasonal experiment, and only once the wait that either seasonal
// dialog set has run out; each showing starts the next wait.
class SeasonalAchievementReminderDialog : public BaseDialog {
  ENGINE_COMPONENT(SeasonalAchievementReminderDialog)
  ENGINE_REFS(BaseDialog, ui)
 public:
  static constexpr std::int32_t ReminderVariant = 4;
  static constexpr double CooldownHours = 4;

  static bool ShouldDisplay();
  // As the starting dialog's, with the season's reminder asset.
  static Engine::Task<bool> Display();
  // The reminder's wait ends 4 hours from now; nothing without an active season.
  static void SetCooldown();
  // "<template name>_<start year>".
  static std::string GetTimerFlag(const SeasonalAchievement& seasonal);

  void Show() override;
  void Close() override;

  Engine::Ref<SeasonalAchievementUI> ui;
};

}  // namespace Vevidu::Game
