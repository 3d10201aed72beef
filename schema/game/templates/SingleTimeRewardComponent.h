#pragma once

#include "game/templates/tuning_rewards.pb.h"
#include "schema/game/templates/IRequirementCheck.h"

namespace game {

// Whether the reward may be claimed now: its claim requirements pass as
// visible and unlocked; without them it always may. Whether it was claimed
// already is the player's record, not the reward's.
bool CanClaimSingleTimeReward(const SingleTimeRewardComponent& reward, const IRequirementCheck& requirements);

}  // namespace game
