#pragma once

#include <cstdint>

#include "common/time/DateTime.h"
#include "game/templates/tuning_rewards.pb.h"

namespace Vevidu::Game {

// The daily chain of turn-progress chests as the screens and the turn end see
// it. It keeps no state: the chain lives in the player record's
// `turn_progress_chest_state`, which only the turn-end command changes.
//
// Only what the turn end needs is here so far; the expiry, cap and
// notification questions come with the match screens.
class TurnProgressChestManager {
 public:
  // The chest tuning of the feature template (111795) in the current player's
  // content; null when the template or its component is missing.
  static const game::TurnProgressChestComponent* TurnProgressChestComponent();

  // Whole days, fraction dropped, from 16 April 2023 00:00 local time to the
  // local reading `nowLocal`: the day changes at local midnight.
  static std::int32_t GetCurrentDailyIndex(Common::DateTime nowLocal);
};

}  // namespace Vevidu::Game
