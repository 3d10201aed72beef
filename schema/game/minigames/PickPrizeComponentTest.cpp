/*
 * Checks the pick-prize rolls and look-ups with scripted answers in place of a random source. The
 * script hands out its answers in order and notes each range asked for, so a test can verify the
 * outcome and also which draws were made. Small builders fill in just the stage and record fields
 * that the rules under test read.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "schema/game/minigames/PickPrizeComponent.h"

namespace game {
namespace {

// Answers inclusive rolls from a script, recording the ranges asked for.
struct ScriptedRolls {
  std::vector<int> answers;
  std::vector<std::pair<int, int>> asked;

  // The callback keeps a pointer to this object, which must stay alive and in place while it is
  // used. Each roll consumes an answer, so a script needs at least as many answers as the rolls it
  // will serve.
  RollInclusive Roll() {
    return [this](int min, int max) {
      asked.emplace_back(min, max);
      const int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
  }
};

PickPrizeStage Stage(int minLose, int maxLose, int tileChance = 0) {
  PickPrizeStage stage;
  stage.set_min_lose_chance(minLose);
  stage.set_max_lose_chance(maxLose);
  stage.set_tile_chance(tileChance);
  return stage;
}

// The default of -1 matches no stage, so the stage can be lost; a new play's 0 would rule out a
// loss at stage 0.
PickPrizeState AtStage(int stage, int lastLost = -1) {
  PickPrizeState state;
  state.set_stage(stage);
  state.set_last_lost_stage(lastLost);
  return state;
}

TEST(PickPrizeComponentTest, LoseRollDrawsAChanceThenAPercent) {
  struct Case {
    const char* name;
    PickPrizeStage stage;
    PickPrizeState state;
    std::vector<int> answers;
    bool lost;
    std::vector<std::pair<int, int>> asked;
  };
  // With a drawn chance of 30, a percent of 29 loses and 30 does not. A maximum of 0 rules out a
  // loss even beside a minimum of 50. Where no ranges are listed, the pick must return without
  // rolling.
  const std::vector<Case> cases = {
      {"below the chance", Stage(20, 40), AtStage(2), {30, 29}, true, {{20, 40}, {0, 99}}},
      {"at the chance", Stage(20, 40), AtStage(2), {30, 30}, false, {{20, 40}, {0, 99}}},
      {"cannot be lost", Stage(50, 0), AtStage(2), {}, false, {}},
      {"right after a loss here", Stage(100, 100), AtStage(2, 2), {}, false, {}},
      {"a chance of 100 loses every pick", Stage(100, 100), AtStage(3, 2), {100, 99}, true, {{100, 100}, {0, 99}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRolls rolls{c.answers, {}};
    EXPECT_EQ(RollPickPrizeLoss(c.stage, c.state, rolls.Roll()), c.lost);
    EXPECT_EQ(rolls.asked, c.asked);
  }
}

TEST(PickPrizeComponentTest, TileRollNeedsATileAndAChance) {
  // The first call uses the 99, the highest roll, which still wins against a chance of 100. The
  // other two must not roll, which the single recorded range confirms.
  ScriptedRolls rolls{{99, 0}, {}};
  EXPECT_TRUE(RollPickPrizeTile(Stage(0, 0, 100), true, rolls.Roll()));
  EXPECT_FALSE(RollPickPrizeTile(Stage(0, 0, 100), false, rolls.Roll()));
  EXPECT_FALSE(RollPickPrizeTile(Stage(0, 0, 0), true, rolls.Roll()));
  EXPECT_EQ(rolls.asked.size(), 1u);
}

TEST(PickPrizeComponentTest, PrizeCostsAndJackpots) {
  std::vector<Grant> rolled(3);
  rolled[0].set_grant_type(TileStyleGrant);
  rolled[1].set_grant_type(ResourceGrant);
  rolled[2].set_grant_type(ResourceGrant);
  // Comparing addresses shows that the first of two equal resource grants is returned, not a copy.
  EXPECT_EQ(ChoosePickPrizeLootPrize(rolled), &rolled[1]);
  // Leaves only the tile style grant, so the fallback to the first grant applies.
  rolled.erase(rolled.begin() + 1, rolled.end());
  EXPECT_EQ(ChoosePickPrizeLootPrize(rolled), &rolled[0]);
  EXPECT_EQ(ChoosePickPrizeLootPrize({}), nullptr);

  PickPrizeComponent pickPrize;
  for (const auto& [value, cost] : std::vector<std::pair<int, int>>{{0, 5}, {2, 10}, {4, 20}}) {
    PickPrizePlayCost& entry = *pickPrize.add_retry_costs();
    entry.set_value(value);
    entry.set_cost(cost);
  }
  *pickPrize.add_play_again_costs() = pickPrize.retry_costs(1);
  PickPrizeState state;
  state.set_retry_count(3);
  state.set_completed_count(1);
  // Three retries pass the entries for 0 and 2 and stop at the one for 4, which costs 20.
  EXPECT_EQ(GetPickPrizeRetryCost(pickPrize, state), 20);
  state.set_retry_count(9);
  EXPECT_EQ(GetPickPrizeRetryCost(pickPrize, state), 20);  // beyond every value: the last entry
  EXPECT_EQ(GetPickPrizePlayAgainCost(pickPrize, state), 10);

  // The jackpots are at indexes 1 and 3, so their stage numbers are 2 and 4. Starting on a jackpot
  // stage finds that same stage.
  for (bool jackpot : {false, true, false, true}) pickPrize.add_stages()->set_jackpot(jackpot);
  EXPECT_EQ(GetNextJackpotStageNumber(pickPrize, 0), 2);
  EXPECT_EQ(GetNextJackpotStageNumber(pickPrize, 1), 2);
  EXPECT_EQ(GetNextJackpotStageNumber(pickPrize, 2), 4);
  EXPECT_EQ(GetNextJackpotStageNumber(pickPrize, 4), 0);

  PickPrizeStage& stage = *pickPrize.mutable_stages(1);
  LootTableOutcome& outcome = *stage.mutable_loot()->add_rolls()->add_outcomes();
  outcome.add_grants()->set_meta_data("show");
  // The mark is case-sensitive, so this grant must be left out.
  outcome.add_grants()->set_meta_data("Show");
  // A second roll shows that the search covers the whole table and keeps its order.
  stage.mutable_loot()->add_rolls()->add_outcomes()->add_grants()->set_meta_data("show");
  const auto candidates = GetJackpotLootCandidates(stage);
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], &stage.loot().rolls(0).outcomes(0).grants(0));
  EXPECT_EQ(candidates[1], &stage.loot().rolls(1).outcomes(0).grants(0));
}

}  // namespace
}  // namespace game
