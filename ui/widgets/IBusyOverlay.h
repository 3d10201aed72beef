#pragma once

#include <string>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The modal busy overlay as one waiting flow holds it: shown with a title,
// hidden again, each answering once it has finished. A hold that goes while
// its overlay is up (its flow destroyed at a wait because the flow's owner
// went) takes the overlay down at once, so none is left taking every tap.
class IBusyOverlay {
 public:
  virtual ~IBusyOverlay() = default;
  virtual Engine::Task<void> Display(std::string title, float minWaitTime, float showDelay, std::string assetPath) = 0;
  virtual Engine::Task<void> Hide() = 0;
};

}  // namespace Vevidu::Game
