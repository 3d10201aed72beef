#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The modal busy overlay as a widget that waits behind it sees it: shown
// with a title, hidden again, each answering once it has finished.
class IBusyOverlay {
 public:
  virtual ~IBusyOverlay() = default;
  virtual Engine::Task<void> Display(std::string title, float minWaitTime, float showDelay, std::string assetPath) = 0;
  virtual Engine::Task<void> Hide() = 0;
};

}  // namespace Vevidu::Game
