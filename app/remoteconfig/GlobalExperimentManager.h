#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The start-up's process-wide experiment manager: nothing to load yet.
class GlobalExperimentManager {
 public:
  Engine::Task<bool> Init() { return Engine::Task<bool>::FromResult(true); }
};

}  // namespace Vevidu::Game
