#pragma once

#include <cstdint>
#include <vector>

#include "game/minigames/tuning_prize_wheel.pb.h"
#include "schema/game/templates/RandomRolls.h"
#include "schema/game/templates/RequirementCheck.h"

namespace game {

// The wheel's layout: which prizes sit on it, in wedge order. The same
// content, player state and time always give the same list, because the spin
// command and the wheel view each lay the wheel out and must agree: draws come
// from a fresh seeded generator (seed 0), never from the player's streams.
// `firstRewardIndex` is the position of the first-spin reward, or -1. The
// content is never changed; the result holds copies.
std::vector<PrizeWheelItem> GetPrizeWheelItems(const PrizeWheelComponent& wheel, const RequirementCheck& requirements,
                                               std::int32_t& firstRewardIndex);

// The winning position among `items`, by their chances: chances summing
// below 1 leave the rest to the zero-chance items in equal parts; chances
// summing to 1 or more are scaled by their sum and zero-chance items cannot
// win. One roll on the player's stream "Default"; position 0 when nothing
// wins (an empty list too).
std::int32_t ChooseWinningPrize(const std::vector<PrizeWheelItem>& items, const RollExclusive& roll);

}  // namespace game
