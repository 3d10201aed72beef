#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The duel journey, as far as its matches report to it. The ladders feature
// implements it.
class IDuelJourneyManager {
 public:
  virtual ~IDuelJourneyManager() = default;
  // Records the finished duel-journey match for the active duel-journey event.
  virtual Engine::Task<void> HandleMatchComplete(bool playerWon, bool draw) = 0;
};

}  // namespace Vevidu::Game
