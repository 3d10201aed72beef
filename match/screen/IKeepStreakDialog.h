#pragma once

#include <cstdint>

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The dialog that offers to keep a win streak the last match broke.
class IKeepStreakDialog {
 public:
  virtual ~IKeepStreakDialog() = default;
  // Completes when the dialog has closed.
  virtual Engine::Task<void> Display(std::int32_t prevWinStreak) = 0;
};

}  // namespace Vevidu::Game
