#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

// The question asked before a running duel-journey match is left, which
// concedes it: true to leave.
class IDuelJourneyConcedeDialog {
 public:
  virtual ~IDuelJourneyConcedeDialog() = default;

  // The one the screens use when none is set on them; null until the ladders feature installs one.
  static IDuelJourneyConcedeDialog* Installed();
  // Null uninstalls; the caller keeps ownership.
  static void Install(IDuelJourneyConcedeDialog* installed);

  virtual Engine::Task<bool> Display() = 0;
};

}  // namespace Vevidu::Game
