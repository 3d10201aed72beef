#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class MatchEndDailyGoalView;
class IDailyGoals;

// The two daily goals of the match-end overlay: for each daily achievement
// group, its first active goal unless that one is already complete.
class MatchEndDailyGoalsPanel : public Engine::Component {
  ENGINE_COMPONENT(MatchEndDailyGoalsPanel)
  ENGINE_REFS(Engine::Component, dailyGoalViews)
 public:
  std::vector<Engine::Ref<MatchEndDailyGoalView>> dailyGoalViews;
  // Null: the installed ones; without either no goal is shown.
  IDailyGoals* dailyGoals = nullptr;

  // Hides the container, fills the views and activates the container at
  // opacity 0 when a goal is shown, so the show animation fades it in.
  void Setup(Engine::CanvasGroup* dailyGoalsContainer);
};

}  // namespace Vevidu::Game
