#pragma once

#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

// What achievements are; shown the first time the list opens and from its help button.
class AchievementsTutorialDialog : public BaseDialog {
  ENGINE_COMPONENT(AchievementsTutorialDialog)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/Achievements/AchievementsTutorialDialog";
  static constexpr const char* SeenFlag = "has_seen_achievements_tutorial";
  struct AchievementsTutorialDialogParams : BaseDialogParams {
    AchievementsTutorialDialogParams() { AssetName = AssetPath; }
  };

  static bool ShouldDisplay();
  static void Display();
  void Show() override;
  // Closes, and over the lobby moves it to its achievements tab.
  void OnCloseClicked();
};

}  // namespace Vevidu::Game
