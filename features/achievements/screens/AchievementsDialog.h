/*
 * Declares the achievements dialog, whose static Display opens it and whose Show and Close bracket
 * its event subscriptions.
 */
#pragma once

#include "engine/scene/Ref.h"
#include "game/events/events_model.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class AchievementsUI;

// The achievements list in a dialog, as the feature bar's achievements button opens it.
class AchievementsDialog : public BaseDialog {
  ENGINE_COMPONENT(AchievementsDialog)
  ENGINE_REFS(BaseDialog, achievementsUI)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/Achievements/AchievementsDialog";
  // ShowDialog is handed just these parameters, so AssetName has to name the dialog to open.
  struct AchievementsDialogParams : BaseDialogParams {
    AchievementsDialogParams() { AssetName = AssetPath; }
  };

  Engine::Ref<AchievementsUI> achievementsUI;

  static void Display();
  void Show() override;
  void Close() override;
  void UpdateUI();
  void OnHelpClicked();
  void OnCloseClicked() { Close(); }

 protected:
  void OnDestroy() override;

 private:
  void AchievementUpdated(game::ModelEvent& event);
  void Unsubscribe();

  // True from subscribing in Show until Unsubscribe; guards against doubled handlers.
  bool subscribed_ = false;
};

}  // namespace Vevidu::Game
