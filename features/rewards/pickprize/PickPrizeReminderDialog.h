#pragma once

#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

// The reminder's own parameters: nothing beyond the asset.
class PickPrizeTutorialDialogParams : public BaseDialogParams {
 public:
  PickPrizeTutorialDialogParams();
};

// A nudge back into a run: due 4 hours after a new run is first noticed and
// every 4 hours after each showing, only while no run of the period was left.
class PickPrizeReminderDialog : public BaseDialog {
  ENGINE_COMPONENT(PickPrizeReminderDialog)
 public:
  static constexpr const char* Asset = "UI/PickPrize/PickPrizeReminderDialog";
  static constexpr const char* TimerKey = "PickPrizeReminderDialog_timer";
  static constexpr const char* FlagKey = "PickPrizeReminderDialog_flag";
  static constexpr double QuietHours = 4;

  // Arms the reminder for a run it has not seen yet, so it may enqueue commands.
  static bool ShouldDisplay();
  static void Display();
  static void ResetTimer();

  void Show() override;
  void OnGoClicked() { Close(); }
};

}  // namespace Vevidu::Game
