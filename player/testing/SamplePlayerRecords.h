#pragma once

#include <cstdint>

#include "game/player/player.pb.h"

namespace Vevidu::Game {

// Saved player records, no player model around them: use one where a test or
// benchmark needs a realistic record to load, save or measure.
class SamplePlayerRecords {
 public:
  // A record as a player has it after some weeks of play: resources,
  // counters, flags and timers, a few hundred resolved matches, achievement,
  // level and experiment states, match statistics and a foreign game state.
  // The same record every call.
  static game::Player Typical(std::int64_t id);
};

}  // namespace Vevidu::Game
