#pragma once

#include <cstdint>

#include "game/player/player.pb.h"

namespace Vevidu::Game {

// Player records for tests and benchmarks.
class TestPlayers {
 public:
  // A record as a player has it after some weeks of play: resources,
  // counters, flags and timers, a few hundred resolved matches, achievement,
  // level and experiment states, match statistics and a foreign game state.
  // The same record every call.
  static game::Player Typical(std::int64_t id);
};

}  // namespace Vevidu::Game
