#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The prompt that asks whether to leave a tutorial, on the standard confirm
// dialog until the tutorials have a dialog of their own. Its "first" state
// is offered before a tutorial begins, its "mid" state while one runs; only
// the "first" state counts the answer.
class SkipTutorialDialog {
 public:
  static constexpr const char* FirstState = "first";
  static constexpr const char* MidState = "mid";

  // True when the player chose to skip; false for the other button, the back key or any other close.
  static Engine::Task<bool> Display(bool first);
};

}  // namespace Vevidu::Game
