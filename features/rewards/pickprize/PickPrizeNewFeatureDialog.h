/*
 * Static calls decide, open and record, while the dialog instance only sets the flag when shown
 * and closes on confirm.
 */
#pragma once

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// Announces pick-a-prize once; nothing waits on it.
class PickPrizeNewFeatureDialog : public BaseDialog {
  ENGINE_COMPONENT(PickPrizeNewFeatureDialog)
 public:
  static constexpr const char* Asset = "UI/PickPrize/PickPrizeNewFeatureDialog";
  static constexpr const char* SeenFlag = "has_seen_pick_prize_new_feature";

  static bool ShouldDisplay();
  static void Display();
  static void SetSeen();

  void Show() override;
  void OnConfirmClicked() { Close(); }
};

}  // namespace Vevidu::Game
