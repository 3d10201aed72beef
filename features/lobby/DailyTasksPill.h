#pragma once

#include "engine/scene/Component.h"

namespace Vevidu::Game {

// The home tab's daily-tasks pill: shown while daily tasks are unlocked and
// no race runs; a tap opens the daily tasks dialog.
class DailyTasksPill : public Engine::Component {
  ENGINE_COMPONENT(DailyTasksPill)
 public:
  void Setup();
  void OnClicked();
};

}  // namespace Vevidu::Game
