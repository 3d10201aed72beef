/*
 * Tests the chest rules with a three-step ladder, handmade player states and fixed times. Day 10
 * stands for today throughout the ladder cases, so a state with any other day index must act like
 * no state at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/game/match/TurnProgressChestComponent.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace game {
namespace {

using Vevidu::Common::DateTime;
using Vevidu::Common::DateTimeKind;
TurnProgressChestComponent Ladder() {
  TurnProgressChestComponent chests;
  for (int goal : {100, 200, 300}) chests.add_tuning()->set_goal(goal);
  return chests;
}

// Sets the fields directly instead of adding progress, so a case can describe any moment of a day.
// The reward entry matters because the cap requires one on the last chest.
TurnProgressChestState Today(int day, int chest, int progress, int threshold, bool rewarded = false) {
  TurnProgressChestState state;
  state.set_current_day_index(day);
  state.set_current_chest_index(chest);
  state.set_current_progress(progress);
  state.set_current_threshold(threshold);
  if (rewarded) state.add_current_rewards()->set_grant_amount(1);
  return state;
}

TEST(TurnProgressChestComponentTest, ChestTypesCountTheirAchievementsAndCounters) {
  EXPECT_EQ(GetChestOpenedAction("gold"), OpenScoreChestGold);
  EXPECT_EQ(GetChestOpenedAction("silver"), OpenScoreChestSilver);
  EXPECT_EQ(GetChestOpenedAction("wood"), OpenScoreChestWood);
  // An unknown type counts as wood for achievements, yet is not reported as an attributed type
  // below.
  EXPECT_EQ(GetChestOpenedAction("ruby"), OpenScoreChestWood);
  EXPECT_EQ(GetChestOpenedCounterName("silver"), "chest_opened_silver");
  EXPECT_TRUE(IsAttributedChestType("wood"));
  EXPECT_FALSE(IsAttributedChestType("ruby"));
}

TEST(TurnProgressChestComponentTest, ReachableChestsAndPointsStillNeeded) {
  const TurnProgressChestComponent chests = Ladder();
  struct Case {
    const char* name;
    std::optional<TurnProgressChestState> state;
    bool woodReachable, silverReachable;
    std::optional<int> needed;
  };
  // Expected points follow the saved progress: 100 - 40 = 60 while the first chest fills, the
  // whole 200 once it is open, and 200 - 50 = 150 on the second. The last case is on index 2 of
  // three with a reward, so it is capped and needs nothing.
  const std::vector<Case> cases = {
      {"no ladder yet", std::nullopt, true, true, 100},
      {"yesterday's ladder", Today(9, 2, 300, 300, true), true, true, 100},
      {"filling the first", Today(10, 0, 40, 100), true, true, 60},
      {"first open", Today(10, 0, 130, 100, true), false, true, 200},
      {"filling the second", Today(10, 1, 50, 200), false, true, 150},
      {"all open", Today(10, 2, 320, 300, true), false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty optional becomes a null pointer, the form in which the functions receive a player
    // without a ladder.
    const TurnProgressChestState* state = c.state ? &*c.state : nullptr;
    EXPECT_EQ(CanStillReachChest(chests, state, 10, 0), c.woodReachable);
    EXPECT_EQ(CanStillReachChest(chests, state, 10, 1), c.silverReachable);
    EXPECT_EQ(GetPointsToNextChest(chests, state, 10), c.needed);
  }
  // An empty ladder has no first goal to offer, even to a player without a state.
  EXPECT_FALSE(GetPointsToNextChest(TurnProgressChestComponent(), nullptr, 10));
}

TEST(TurnProgressChestComponentTest, ShopChests) {
  TurnProgressChestComponent chests;
  chests.mutable_shop_rv_chest()->set_shop_rv_cooldown_seconds(3600);
  chests.mutable_shop_paid_chest()->set_shop_cost(40);
  const DateTime claimed(2025, 5, 1, 12, 0, 0, DateTimeKind::Utc);
  CosmeticsState cosmetics;
  EXPECT_EQ(GetShopRvChestState(chests, nullptr, claimed), "active");
  // Cosmetics without a claim time are ready too, just like missing cosmetics.
  EXPECT_EQ(GetShopRvChestState(chests, &cosmetics, claimed), "active");
  *cosmetics.mutable_last_shop_chest_rv() = ToTimestamp(claimed);
  // The cooldown's end is inclusive: one second before 3600 it still holds, at 3600 it is over.
  EXPECT_EQ(GetShopRvChestState(chests, &cosmetics, claimed.AddSeconds(3599)), "cooldown");
  EXPECT_EQ(GetShopRvChestState(chests, &cosmetics, claimed.AddSeconds(3600)), "active");
  // With no cooldown, the chest is ready at the very moment of the claim.
  chests.mutable_shop_rv_chest()->set_shop_rv_cooldown_seconds(0);
  EXPECT_EQ(GetShopRvChestState(chests, &cosmetics, claimed), "active");

  EXPECT_EQ(CheckShopPaidChest(chests, 39), "cant afford");
  EXPECT_EQ(CheckShopPaidChest(chests, 40), std::nullopt);
  // A free chest can be claimed with no coins, as 0 is not less than 0.
  chests.mutable_shop_paid_chest()->set_shop_cost(0);
  EXPECT_EQ(CheckShopPaidChest(chests, 0), std::nullopt);
}

}  // namespace
}  // namespace game
