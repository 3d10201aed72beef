/*
 * Passes the reward's claim requirements on by pointer, null when unset, and leaves the verdict to
 * the requirement check.
 */
#include "schema/game/templates/SingleTimeRewardComponent.h"

namespace game {

bool CanClaimSingleTimeReward(const SingleTimeRewardComponent& reward, const RequirementCheck& requirements) {
  return requirements.PassesVisibleAndUnlocked(reward.has_claim_requirements() ? &reward.claim_requirements()
                                                                               : nullptr);
}

}  // namespace game
