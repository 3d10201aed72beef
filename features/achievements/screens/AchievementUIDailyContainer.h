#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/scene/Ref.h"
#include "features/achievements/screens/AchievementUI.h"
#include "features/achievements/screens/GroupAchievementEvents.h"
#include "game/events/events_model.pb.h"

namespace Vevidu::Game {

class AchievementUIDaily;
class Player;
class TextLabel;

// The daily goals row of the achievements list: the goal of each of the two
// daily goal groups, or its cool-down look, and the time to the next goals.
// The list redraws it when it rebuilds its rows; the countdown ticks each frame.
class AchievementUIDailyContainer : public AchievementUI {
  ENGINE_COMPONENT(AchievementUIDailyContainer)
  ENGINE_REFS(AchievementUI, timeLeftText, timeTillNextText, dailyUis)
 public:
  Engine::Ref<TextLabel> timeLeftText;
  Engine::Ref<TextLabel> timeTillNextText;
  // The first daily goal group's view, then the second's.
  std::vector<Engine::Ref<AchievementUIDaily>> dailyUis;
  std::function<void()> OnUpdated;

  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void RegisterForEvents();
  void UnregisterFromEvents();

  const std::optional<Common::DateTime>& NextAchievementStartTime() const { return timer; }
  // Once either goal view has had an achievement, for the life of the row.
  bool HasActiveAchievement() const { return hasActiveAchievement_; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void OnUpdateEvent(game::ModelEvent& event);

  bool timerSet = false;
  std::optional<Common::DateTime> timer;
  bool hasActiveAchievement_ = false;
  GroupAchievementEvents groupEvents_;
};

}  // namespace Vevidu::Game
