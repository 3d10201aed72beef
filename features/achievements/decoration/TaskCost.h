#pragma once

#include <cstdint>
#include <vector>

#include "game/minigames/tuning_tasks.pb.h"

namespace Vevidu::Game {

class Player;

// A task's cost for the player: each entry scaled by the player's
// "decoration_cost" engagement value, summed per item, and only the items
// that are resources (others are never checked nor charged).
std::vector<game::TaskItemReq> GetScaledResourceCost(Player& player, const game::TaskComponent& task);
// One entry's scaled amount, as the task list shows it.
std::int32_t GetScaledAmount(Player& player, const game::TaskItemReq& entry);
bool IsResourceItem(Player& player, std::int32_t itemEtid);

}  // namespace Vevidu::Game
