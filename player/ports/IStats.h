#pragma once

#include "content/StatsAction.h"
#include "content/StatsProp.h"
#include "content/StatsValue.h"

namespace Vevidu::Game {

// The analytics counter (`Stats::Count`): counts one event named after the
// action, with its properties. The analytics subsystem implements it.
class IStats {
 public:
  virtual ~IStats() = default;
  virtual void Count(StatsAction action, const StatsProperties& properties) = 0;
};

}  // namespace Vevidu::Game
