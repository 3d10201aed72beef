#pragma once

#include <google/protobuf/map.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/DateTime.h"
#include "game/player_daily_bonus.pb.h"
#include "game/tuning_ads.pb.h"

namespace game {

// `Player.ad_ladders`, by the ladder's template id.
using AdLadderStates = google::protobuf::Map<std::int32_t, AdLadderState>;

// The period runs while less than `duration_seconds` have passed since its first claim.
bool IsAdLadderPeriodRunning(const AdLadderState* state, const AdLadderComponent& ladder,
                             Vevidu::Common::DateTime gameTime);

// The tier the next claim takes: the stored one while the period runs, else 0.
std::int32_t GetNextAdLadderTier(const AdLadderState* state, const AdLadderComponent& ladder,
                                 Vevidu::Common::DateTime gameTime);

// Claims the next tier at `commandTime`: a new period starts when there is no
// entry or more than `duration_seconds` have passed since its first claim.
// Answers the tier claimed, whose grants the caller pays; with every tier of
// the period claimed it fails with the error text and changes nothing.
struct AdLadderClaim {
  std::int32_t TierIndex = -1;
  std::optional<std::string> Error;
};
AdLadderClaim ClaimAdLadderTier(AdLadderStates& states, std::int32_t ladderEtid, const AdLadderComponent& ladder,
                                Vevidu::Common::DateTime commandTime);

}  // namespace game
