/*
 * Checks the cost merge, its rounding and the level rule on tasks built in memory. Task turns
 * pairs of item id and amount into a message and Cost turns the result back into pairs, so one
 * vector comparison covers ids, amounts and order.
 */
#include "schema/game/minigames/TaskComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

game::TaskComponent Task(const std::vector<std::pair<int, int>>& items) {
  game::TaskComponent task;
  for (const auto& [etid, amount] : items) {
    game::TaskItemReq* item = task.add_required_items();
    item->set_item_etid(etid);
    item->set_amount(amount);
  }
  return task;
}

std::vector<std::pair<int, int>> Cost(const game::TaskComponent& task, std::optional<float> modifier) {
  std::vector<std::pair<int, int>> cost;
  for (const game::TaskItemReq& item : game::GetTaskCost(task, modifier))
    cost.emplace_back(item.item_etid(), item.amount());
  return cost;
}

TEST(TaskComponentTest, EntriesOfTheSameItemAddUpInOrderOfFirstMention) {
  EXPECT_EQ(Cost(Task({{500, 5}, {600, 1}, {500, 3}}), std::nullopt),
            (std::vector<std::pair<int, int>>{{500, 8}, {600, 1}}));
  EXPECT_TRUE(Cost(Task({}), 2.0f).empty());
}

TEST(TaskComponentTest, TheEngagementModifierScalesEachEntryWithHalvesToEven) {
  EXPECT_EQ(Cost(Task({{500, 5}}), 1.5f), (std::vector<std::pair<int, int>>{{500, 8}}));  // 7.5
  // The two cases round in opposite directions, 7.5 up to 8 and 4.5 down to 4; plain half-up
  // rounding would give 5 here and fail.
  EXPECT_EQ(Cost(Task({{500, 3}}), 1.5f), (std::vector<std::pair<int, int>>{{500, 4}}));  // 4.5
  // Each entry is rounded before the adding: 2.5 + 2.5 gives 2 + 2, not 5.
  EXPECT_EQ(Cost(Task({{500, 1}, {500, 1}}), 2.5f), (std::vector<std::pair<int, int>>{{500, 4}}));
}

TEST(TaskComponentTest, ARequiredLevelOfZeroOrLessIsNoCondition) {
  game::TaskComponent task;
  // The required level has not been set yet, so this covers the field's default before the
  // negative value is tried.
  for (const int level : {1, 7}) EXPECT_TRUE(game::MeetsRequiredLevel(task, level));
  task.set_required_level(-3);
  EXPECT_TRUE(game::MeetsRequiredLevel(task, 1));
  task.set_required_level(5);
  EXPECT_FALSE(game::MeetsRequiredLevel(task, 4));
  EXPECT_TRUE(game::MeetsRequiredLevel(task, 5));
}

}  // namespace
