#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

enum class RateAppResult { DidNotPrompt = 0, SoftSkip = 1, SoftAccept = 2 };

// Asks for a rating: the game's own star prompt first, the store's review
// only after five stars.
class IRateAppManager {
 public:
  virtual ~IRateAppManager() = default;
  virtual Engine::Task<bool> Init() = 0;
  virtual Engine::Task<RateAppResult> PromptForRating() = 0;
  // Starts the platform's review without waiting for it.
  virtual void NativePromptForRating() = 0;
};

}  // namespace Vevidu::Game
