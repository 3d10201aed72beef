#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The question asked before a running duel-journey match is left, which
// concedes it: true to leave.
class IDuelJourneyConcedeDialog {
 public:
  virtual ~IDuelJourneyConcedeDialog() = default;
  virtual Engine::Task<bool> Display() = 0;
};

}  // namespace Vevidu::Game
