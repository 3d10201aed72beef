#pragma once

#include <string>

#include "player/ports/IStats.h"

namespace Vevidu::Game {

// The facade every feature counts through: hands events to the analytics
// counter in the service locator, and drops them silently before there is one.
class Stats {
 public:
  static void Count(StatsAction action, const StatsProperties& properties = {});
  // At most once per player: the player's flag named after the action marks
  // it. Below 1 (absent reads -1) the flag is set to 1 and the event counted;
  // a flag set back to 0 lets it count again. Nothing without a player.
  static void CountOnce(StatsAction action, const StatsProperties& properties = {});
  // "unknown" without the team manager, "none" without a team, else "regular".
  static std::string GetTeamType();
};

}  // namespace Vevidu::Game
