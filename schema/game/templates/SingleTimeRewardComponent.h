#pragma once

#include "game/templates/tuning_rewards.pb.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// Whether the reward may be claimed now: its claim requirements pass as
// visible and unlocked; without them it always may. Whether it was claimed
// already is the player's record, not the reward's.
bool CanClaimSingleTimeReward(const SingleTimeRewardComponent& reward, const RequirementCheck& requirements);

}  // namespace game
