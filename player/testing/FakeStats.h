#pragma once

#include <vector>

#include "player/ports/IStats.h"

namespace Vevidu::Game {

// Records the analytics events it is asked to count. Use it where a test
// checks which stats a rule or command counts.
class FakeStats : public IStats {
 public:
  struct CountCall {
    StatsAction Action;
    StatsProperties Properties;
  };

  void Count(StatsAction action, const StatsProperties& properties) override { Counts.push_back({action, properties}); }

  std::vector<CountCall> Counts;
};

}  // namespace Vevidu::Game
