#pragma once

#include <functional>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace Vevidu::Game {

// The achievements list as the achievements tab drives it: set up once,
// refreshed on demand, and awaiting its owner after each claim. The list
// itself is drawn by the achievements feature.
class AchievementsUI : public Engine::Component {
  ENGINE_COMPONENT(AchievementsUI)
 public:
  std::function<Engine::Task<void>()> OnAchievementClaimed;

  virtual void Setup() {}
  virtual void UpdateUI() {}
};

}  // namespace Vevidu::Game
