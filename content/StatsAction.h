#pragma once

namespace Vevidu::Game {

// Analytics action names, as far as the player model counts them. The
// analytics subsystem owns the full list and adds its members here; the
// numbers are those the analytics records carry.
enum class StatsAction {
  command_failed = 5,
};

}  // namespace Vevidu::Game
