#pragma once

namespace Vevidu::Game {

// Analytics action names, as far as the player model and the match play count them. The
// analytics subsystem owns the full list and adds its members here; the
// numbers are those the analytics records carry.
enum class StatsAction {
  command_failed = 5,
  turn_started = 171,
};

}  // namespace Vevidu::Game
