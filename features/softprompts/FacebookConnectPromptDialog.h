#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

class FacebookConnectPromptDialog {
 public:
  static Engine::Task<bool> Display();
};

}  // namespace Vevidu::Game
