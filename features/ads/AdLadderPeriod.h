#pragma once

#include "common/time/DateTime.h"
#include "game/ads/tuning_ads.pb.h"
#include "game/player/player.pb.h"

namespace Vevidu::Game {

// Whether a ladder's claim period is still running. The displays stop at the
// very second the period ends; a claim made at that second still counts in
// the old period.
class AdLadderPeriod {
 public:
  static double ElapsedSeconds(const game::AdLadderState& state, Common::DateTime now);
  static bool IsRunningForDisplay(const game::AdLadderState& state, const game::AdLadderComponent& ladder,
                                  Common::DateTime now);
  static bool IsRunningForClaim(const game::AdLadderState& state, const game::AdLadderComponent& ladder,
                                Common::DateTime now);
  // The next rung by the display rule: 0 without a running period.
  static int CurrentTierForDisplay(const game::AdLadderState* state, const game::AdLadderComponent& ladder,
                                   Common::DateTime now);
};

}  // namespace Vevidu::Game
