#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"
#include "ui/dialogs/IAchievementsNotification.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Vevidu::Game {

class AchievementUIRewardItem;
class StateSwitch;
class TextLabel;

// The toast that slides in over a match for each achievement that reached a
// claimable tier, one after the other, and closes when none is left. Each
// toast first marks its tier seen, so a tier is announced once; tiers reached
// meanwhile join the same run. It takes no taps: the match goes on beneath it.
class AchievementsNotificationDialog : public BaseDialog {
  ENGINE_COMPONENT(AchievementsNotificationDialog)
  ENGINE_REFS(BaseDialog, notifContainer, notifIcon, rewardItems, notifDesc, stateSwitch)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/Achievements/AchievementsNotificationDialog";
  struct AchievementsNotificationDialogParams : BaseDialogParams {
    AchievementsNotificationDialogParams() { AssetName = AssetPath; }
  };

  // Hands the home scene the toast: it opens at most one at a time.
  class Opener : public IAchievementsNotification {
   public:
    bool ShouldDisplay() const override { return AchievementsNotificationDialog::ShouldDisplay(); }
    void Display() override;

   private:
    bool open_ = false;
  };

  Engine::Ref<Engine::CanvasGroup> notifContainer;
  Engine::Ref<Engine::Image> notifIcon;
  // The toast's anchored x when hidden, and how far it moves in.
  float notifStartX = 0;
  float notifOffsetX = 0;
  // Seconds.
  float notifAnimDuration = 0.3F;
  float notifStayDuration = 2.5F;
  std::vector<Engine::Ref<AchievementUIRewardItem>> rewardItems;
  std::vector<Engine::Ref<TextLabel>> notifDesc;
  // "daily_goal" or "achievement".
  Engine::Ref<StateSwitch> stateSwitch;

  static bool ShouldDisplay();
  static void Display();

  void Show() override;
  // The toast leaves by itself; the back key goes on to what is beneath it.
  void OnEscapePressed() override;
  void TryDisplayNextNotif();
  Engine::Task<void> DisplayNotif(const game::EntityTemplate& achievementEt);
  // Resource grants fill the items in order; the first other reward hides its item and every one after it.
  void SetupRewardItems(const std::vector<game::Grant>& rewards);

 private:
  Engine::Task<void> Slide(float fromAlpha, float toAlpha, float toX);
};

}  // namespace Vevidu::Game
