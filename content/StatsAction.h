#pragma once

namespace Vevidu::Game {

// Analytics action names, as far as the player model and the match play count them. The
// analytics subsystem owns the full list and adds its members here; the
// numbers are those the analytics records carry.
enum class StatsAction {
  command_failed = 5,
  econ_resource_earned = 72,
  discount_granted = 150,
  turn_started = 171,
  collection_level_increase = 221,
};

}  // namespace Vevidu::Game
