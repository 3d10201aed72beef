#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/achievements/screens/AchievementUI.h"
#include "features/achievements/screens/GroupAchievementEvents.h"
#include "game/events/events_model.pb.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class Player;
class StateSwitch;
class TextLabel;

// The daily tasks row of the achievements list: how many tasks are done, a
// badge of those waiting for their claim, the time to the next tasks, and
// the group reward's claim once every task is done; otherwise it opens the
// daily tasks dialog. One group claim at a time.
class AchievementUIDailyTaskContainer : public AchievementUI {
  ENGINE_COMPONENT(AchievementUIDailyTaskContainer)
  ENGINE_REFS(AchievementUI, timeLeftText, timeTillNextText, buttonSwitch, taskProgressBar, taskProgressText,
              badgeContainer, badgeLabel)
 public:
  Engine::Ref<TextLabel> timeLeftText;
  Engine::Ref<TextLabel> timeTillNextText;
  // "view" or "claim".
  Engine::Ref<StateSwitch> buttonSwitch;
  Engine::Ref<Engine::Image> taskProgressBar;
  Engine::Ref<TextLabel> taskProgressText;
  Engine::Ref<Engine::Node> badgeContainer;
  Engine::Ref<TextLabel> badgeLabel;
  std::function<void()> OnUpdated;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void RegisterForEvents();
  void UnregisterFromEvents();
  void OnOpenTasksDialog();
  void OnClaimGroupClicked();

  const std::optional<Common::DateTime>& NextAchievementStartTime() const { return timer; }
  bool IsBusy() const { return _isBusy; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnUpdateEvent(game::ModelEvent& event);
  Engine::Task<void> OpenTasksDialogAsync();
  Engine::Task<void> ClaimGroupReward();

  bool timerSet = false;
  std::optional<Common::DateTime> timer;
  bool _isBusy = false;
  GroupAchievementEvents groupEvents_;
};

}  // namespace Vevidu::Game
