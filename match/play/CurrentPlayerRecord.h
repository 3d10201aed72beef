#pragma once

#include "game/player/player.pb.h"
#include "game/player/tuning_global.pb.h"

namespace Vevidu::Game {

// What the match rules read of the current player object (`GameState.Player`)
// beyond its id: its record, which the commands change too, and its global
// tuning.
class CurrentPlayerRecord {
 public:
  // Null while no player is loaded.
  static game::Player* Get();
  // The global tuning of the player's content; null without a player or without the template.
  static const game::GlobalTuningComponent* GlobalTuning();
};

}  // namespace Vevidu::Game
