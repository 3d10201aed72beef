#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/minigames/tuning_tasks.pb.h"

namespace game {

// The items a task consumes, one entry per item in order of first mention,
// entries of the same item added up. Each amount is scaled by the engagement
// modifier "decoration_cost" when the player has a value for it (value x
// amount in single precision, rounded with halves to even) before the adding.
// Whether an item is a resource that is checked and taken is the task
// manager's question.
std::vector<TaskItemReq> GetTaskCost(const TaskComponent& task, std::optional<float> decorationCostModifier);

// The player level is high enough: `required_level` is 0 or less (no level
// condition) or at most the level, counted from 1.
bool MeetsRequiredLevel(const TaskComponent& task, std::int32_t playerLevel);

}  // namespace game
