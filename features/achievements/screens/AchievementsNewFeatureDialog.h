/*
 * Declares the one-time announcement dialog and the flag that remembers it.
 */
#pragma once

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// Announces the achievements once.
class AchievementsNewFeatureDialog : public BaseDialog {
  ENGINE_COMPONENT(AchievementsNewFeatureDialog)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/Achievements/AchievementsNewFeatureDialog";
  // Player flag: 0 or unset means not shown yet. Under another name, players who have seen the
  // dialog would get it again.
  static constexpr const char* SeenFlag = "has_seen_achievements_new_feature";
  struct AchievementsNewFeatureDialogParams : BaseDialogParams {
    AchievementsNewFeatureDialogParams() { AssetName = AssetPath; }
  };

  static bool ShouldDisplay();
  static void Display();
  void Show() override;
  void OnCloseClicked() { Close(); }
};

}  // namespace Vevidu::Game
