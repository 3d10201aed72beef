#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

class PushNotificationPromptDialog {
 public:
  static Engine::Task<bool> Display();
};

}  // namespace Vevidu::Game
