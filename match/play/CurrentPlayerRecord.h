#pragma once

#include "game/player.pb.h"
#include "game/tuning_global.pb.h"

namespace Vevidu::Game {

// What the match rules read of the current player object (`GameState.Player`)
// beyond its id: its record, which the commands change too, and its content.
// The player object's header drags in every content schema, whose enumerators
// share the `game` namespace with the match state's members ("SubmitTurn" is
// both), so code that needs both reaches the player through these.
class CurrentPlayerRecord {
 public:
  // Null while no player is loaded.
  static game::Player* Get();
  // The global tuning of the player's content; null without a player or without the template.
  static const game::GlobalTuningComponent* GlobalTuning();
};

}  // namespace Vevidu::Game
