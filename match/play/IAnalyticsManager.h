#pragma once

#include "player/IStats.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

// The analytics manager, as far as the match play reads it: the analytics
// properties of a match (its mode, the kind of opponent, its id and source,
// its status and further facts). The analytics subsystem implements it.
class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  virtual StatsProperties GetMatchProperties(const Services::Social::Match& match) = 0;
};

}  // namespace Vevidu::Game
