#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/player/player_account.pb.h"
#include "game/templates/content_grants.pb.h"

namespace game {

// The record of a season's claimed reward from the grants the claim applied:
// resource grants flattened to one per resource with the amounts summed (in
// order of first appearance), every other grant as it was, in order.
ClaimedLeagueReward MakeClaimedLeagueReward(std::int32_t season, std::int32_t position, const std::string& note,
                                            std::span<const Grant> appliedGrants);

}  // namespace game
