#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// What the content build needs of the main game object's loading screen: its
// overlay for a long operation, shown with a title and a body text.
class IMainLoadingScreen {
 public:
  virtual ~IMainLoadingScreen() = default;
  virtual Engine::Task<bool> DisplayLongOperation(std::string title, std::string body) = 0;
  virtual Engine::Task<bool> HideLongOperation() = 0;
};

}  // namespace Vevidu::Game
