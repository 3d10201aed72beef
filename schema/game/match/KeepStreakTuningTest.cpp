#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/game/match/KeepStreakTuning.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

void AddCost(KeepStreakTuning& tuning, int min, int max, int coins, const std::string& state) {
  KeepStreakCost& cost = *tuning.add_costs();
  cost.set_min_streak(min);
  cost.set_max_streak(max);
  cost.set_coin_cost(coins);
  cost.set_streak_state_switch(state);
}

// Ranges 2-4 at 100 coins and 5 upwards at 250, with an overlapping 3-6 range after them.
KeepStreakTuning Ladder() {
  KeepStreakTuning tuning;
  AddCost(tuning, 2, 4, 100, "warm");
  AddCost(tuning, 5, 0, 250, "hot");
  AddCost(tuning, 3, 6, 999, "late");
  return tuning;
}

TEST(KeepStreakTuningTest, PriceComesFromTheFirstRangeAndDisplayStateFromTheLast) {
  struct Case {
    int streak;
    int price;
    std::string dialogState;
    std::string displayState;
  };
  const std::vector<Case> cases = {
      {1, 0, "", "empty"},        // below every range
      {2, 100, "warm", "warm"},   // inclusive lower bound
      {3, 100, "warm", "late"},   // overlap: first range prices, last one displays
      {4, 100, "warm", "late"},   // inclusive upper bound
      {6, 250, "hot", "late"},    // open upper bound
      {7, 250, "hot", "hot"},     // past the overlapping range
      {1000, 250, "hot", "hot"},  // an upper bound of 0 never ends
  };
  const KeepStreakTuning tuning = Ladder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    const KeepStreakCost* cost = FindKeepStreakCost(tuning, c.streak);
    EXPECT_EQ(cost != nullptr ? cost->streak_state_switch() : "", c.dialogState);
    EXPECT_EQ(GetKeepStreakCoinCost(tuning, c.streak), c.price);
    EXPECT_EQ(GetStreakDisplayState(tuning, c.streak), c.displayState);
  }
}

TEST(KeepStreakTuningTest, FirstEntryWhoseRequirementsPassAppliesElseTheFirst) {
  GlobalTuningComponent global;
  KeepStreakTuning& payers = *global.add_keep_streak_tuning();
  *payers.mutable_requirements() = FakeRequirementManager::With({"payer"});
  AddCost(payers, 2, 0, 500, "payer");
  KeepStreakTuning& everyone = *global.add_keep_streak_tuning();
  AddCost(everyone, 2, 0, 50, "everyone");
  KeepStreakTuning& never = *global.add_keep_streak_tuning();
  AddCost(never, 2, 0, 1, "never");

  FakeRequirementManager check;
  std::string state = "stale";
  EXPECT_EQ(GetKeepWinStreakCoinCost(global, 3, check, state), 500);
  EXPECT_EQ(state, "payer");

  check.Fail("payer");
  EXPECT_EQ(GetKeepWinStreakCoinCost(global, 3, check, state), 50);  // an entry without requirements always passes
  EXPECT_EQ(state, "everyone");

  global.mutable_keep_streak_tuning()->DeleteSubrange(1, 2);
  EXPECT_EQ(ChooseKeepStreakTuning(global.keep_streak_tuning(), check), &global.keep_streak_tuning(0));
  EXPECT_EQ(GetKeepWinStreakCoinCost(global, 3, check, state), 500);  // none passes: the first entry anyway
}

TEST(KeepStreakTuningTest, NoMatchOrNoEntriesPriceNothingWithAnEmptyState) {
  GlobalTuningComponent global;
  FakeRequirementManager check;
  std::string state = "stale";
  EXPECT_EQ(GetKeepWinStreakCoinCost(global, 3, check, state), 0);
  EXPECT_EQ(state, "");

  *global.add_keep_streak_tuning() = Ladder();
  state = "stale";
  EXPECT_EQ(GetKeepWinStreakCoinCost(global, 1, check, state), 0);
  EXPECT_EQ(state, "");
}

TEST(KeepStreakTuningTest, VideoIsOfferedUpToItsCoinLimit) {
  KeepStreakTuning tuning;
  EXPECT_TRUE(OffersRewardedVideo(tuning, 0));  // a free keep shows the video even with a limit of 0
  EXPECT_FALSE(OffersRewardedVideo(tuning, 1));
  tuning.set_max_coins_for_rv(100);
  EXPECT_TRUE(OffersRewardedVideo(tuning, 100));
  EXPECT_FALSE(OffersRewardedVideo(tuning, 101));
}

}  // namespace
}  // namespace game
