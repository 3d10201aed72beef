/*
 * Works out what a task consumes and whether a player's level admits it. The cost is merged into a
 * new list in one pass over the task's entries, and the task itself is left unchanged.
 */
#include "schema/game/minigames/TaskComponent.h"

#include <algorithm>

#include "schema/game/templates/TuningMath.h"

namespace game {

std::vector<TaskItemReq> GetTaskCost(const TaskComponent& task, std::optional<float> decorationCostModifier) {
  std::vector<TaskItemReq> cost;
  for (const TaskItemReq& required : task.required_items()) {
    // Rounding happens per entry: two entries of 1 for one item at modifier 1.5 give 2 + 2 = 4,
    // where scaling their sum would give 3.
    const std::int32_t amount = decorationCostModifier.has_value()
                                    ? RoundProductHalfToEven(*decorationCostModifier, required.amount())
                                    : required.amount();
    const auto same = std::find_if(cost.begin(), cost.end(),
                                   [&](const TaskItemReq& entry) { return entry.item_etid() == required.item_etid(); });
    if (same != cost.end()) {
      same->set_amount(same->amount() + amount);
    } else {
      TaskItemReq& entry = cost.emplace_back();
      entry.set_item_etid(required.item_etid());
      entry.set_amount(amount);
    }
  }
  return cost;
}

bool MeetsRequiredLevel(const TaskComponent& task, std::int32_t playerLevel) {
  return task.required_level() <= 0 || playerLevel >= task.required_level();
}

}  // namespace game
