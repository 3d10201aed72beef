#pragma once

#include <memory>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Image;
class Node;
class ScrollRect;
}  // namespace Engine

namespace Vevidu::Game {

class AchievementUI;
class AchievementUIDaily;
class StateSwitch;
class TextLabel;

class DailyTasksDialogParameters : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/Achievements/DailyTasksDialog";

  explicit DailyTasksDialogParameters(std::shared_ptr<Engine::Promise<bool>> promise) : Promise(std::move(promise)) {
    AssetName = Asset;
  }

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Today's daily tasks, claimable first and done last, with the time left and
// the group reward once every task is done. One claim runs at a time: a tap
// while a task or the group reward is being paid does nothing. The ad bar
// stays hidden while it is open.
class DailyTasksDialog : public BaseDialog {
  ENGINE_COMPONENT(DailyTasksDialog)
  ENGINE_REFS(BaseDialog, scrollRect, dooberXpTo, taskClaimState, timerContainer, timerText, completedHeader,
              allCompletedHeader, taskProgressText, taskProgressBar, dailyUis)
 public:
  static constexpr float TickRateSeconds = 0.5F;

  Engine::Ref<Engine::ScrollRect> scrollRect;
  Engine::Ref<Engine::Node> dooberXpTo;
  // "claim" while the group reward waits, else "not_claim".
  Engine::Ref<StateSwitch> taskClaimState;
  Engine::Ref<Engine::Node> timerContainer;
  Engine::Ref<TextLabel> timerText;
  Engine::Ref<Engine::Node> completedHeader;
  Engine::Ref<Engine::Node> allCompletedHeader;
  Engine::Ref<TextLabel> taskProgressText;
  Engine::Ref<Engine::Image> taskProgressBar;
  // The task slots, as many as the layout has.
  std::vector<Engine::Ref<AchievementUIDaily>> dailyUis;

  // Completes with true when the dialog closes.
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void Render();
  void OnClaimDailyTask(AchievementUI& task);
  void OnClaimGroupClicked();
  void OnCloseClicked() { Close(); }
  Engine::Task<void> AnimateProgressBar();

  // Claimable first, done last, else the higher score first.
  static bool SortAchievements(const game::EntityTemplate& a, const game::EntityTemplate& b);

  bool IsBusy() const { return _isBusy; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Engine::Task<void> ClaimDailyTaskAsync(Engine::Ref<AchievementUI> task);
  Engine::Task<void> ClaimGroupReward();
  void UpdateTimer();

  std::shared_ptr<DailyTasksDialogParameters> _parameters;
  std::shared_ptr<Engine::Promise<bool>> _promise;
  bool _timerSet = false;
  Common::DateTime _timer;
  bool _isBusy = false;
  float _lastTick = 0;
  int _taskCompletedCount = 0;
  int _taskCount = 0;
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
