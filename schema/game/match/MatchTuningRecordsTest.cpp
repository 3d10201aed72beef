/*
 * Checks three lookups over tuning data: how long a bot's turn takes, what a draw costs and which
 * stakes tables are on offer. Each test builds its tuning message by hand and uses fakes for
 * requirements and templates. In all three the order of the entries matters, so the tests add them
 * in a deliberate order and then check which one wins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TestLogSink.h"
#include "schema/game/match/BotTurnTimeTuning.h"
#include "schema/game/match/DrawCost.h"
#include "schema/game/match/StakesTableComponent.h"
#include "schema/game/testing/FakeEntityTemplateProvider.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

MatchTuningComponent TurnTimes(std::vector<std::pair<float, int>> entries) {
  MatchTuningComponent tuning;
  for (const auto& [chance, seconds] : entries) {
    BotTurnTimeTuning& entry = *tuning.add_bot_turn_times();
    entry.set_pick_chance(chance);
    entry.set_time_seconds(seconds);
  }
  return tuning;
}

TEST(BotTurnTimeTuningTest, FractionPicksTheFirstEntryWhoseRunningSumReachesIt) {
  const MatchTuningComponent tuning = TurnTimes({{0.25f, 30}, {0.75f, 90}});
  struct Case {
    float fraction;
    int seconds;
  };
  // For 0.6 the running sum is 0.25, too low, and then 1.0, which reaches it, so the answer is 90.
  // A fraction of exactly 0.25 still takes the first entry, since reaching the sum is enough.
  for (const Case& c : std::vector<Case>{{0.0f, 30}, {0.2f, 30}, {0.25f, 30}, {0.6f, 90}, {1.0f, 90}}) {
    EXPECT_EQ(GetBotTurnTimeSeconds(tuning, c.fraction), c.seconds) << c.fraction;
  }
  // The chances add up to 0.5, short of 0.9.
  EXPECT_EQ(GetBotTurnTimeSeconds(TurnTimes({{0.25f, 30}, {0.25f, 90}}), 0.9f), 0);  // no entry reaches it
}

TEST(BotTurnTimeTuningTest, ImmediateBotsAndEmptyListsTakeNoTime) {
  MatchTuningComponent immediate = TurnTimes({{1.0f, 60}});
  // The one entry would give 60 seconds for any fraction up to 1, so a result of 0 can only come
  // from this flag.
  immediate.set_bots_play_immediately(true);
  EXPECT_EQ(GetBotTurnTimeSeconds(immediate, 0.5f), 0);
  EXPECT_EQ(GetBotTurnTimeSeconds(TurnTimes({}), 0.5f), 0);
}

TEST(DrawCostTest, FirstPassingCostElseTenGems) {
  FakeRequirementManager check;
  EXPECT_EQ(GetDrawCost(nullptr, check), DefaultDrawCost);
  MatchTuningComponent tuning;
  EXPECT_EQ(GetDrawCost(&tuning, check), 10);

  DrawCost& vip = *tuning.add_draw_costs();
  *vip.mutable_requirements() = FakeRequirementManager::With({"vip"});
  vip.set_cost(5);
  DrawCost& standard = *tuning.add_draw_costs();
  standard.set_cost(20);
  DrawCost& cheaper = *tuning.add_draw_costs();
  cheaper.set_cost(1);
  // The fake has not been told to fail "vip" yet, so the first entry passes and its 5 is taken,
  // although a later entry costs 1.
  EXPECT_EQ(GetDrawCost(&tuning, check), 5);
  check.Fail("vip");
  EXPECT_EQ(GetDrawCost(&tuning, check),
            20);  // an entry without requirements stops the search; cheaper later ones never win

  // Removes the two entries after the first, leaving just the one whose requirement now fails.
  // `standard` and `cheaper` must not be used past this point.
  tuning.mutable_draw_costs()->DeleteSubrange(1, 2);
  EXPECT_EQ(GetDrawCost(&tuning, check), 10);  // none passes: no fallback to the first entry
}

// AddTable registers a template and lists its id in the tuning, so the order of the calls is the
// tuning order. Nothing reaches the index until a test calls Load.
class StakesTableIndexTest : public testing::Test {
 protected:
  void AddTable(int etid, int buyIn, int reward) {
    StakesTableComponent& table = *templates_.Add(etid).mutable_table_stakes();
    table.set_buy_in(buyIn);
    table.set_reward_amount(reward);
    tuning_.add_available_table_stakes(etid);
  }

  FakeEntityTemplateProvider templates_;
  GlobalTuningComponent tuning_;
  StakesTableIndex index_;
};

TEST_F(StakesTableIndexTest, TablesKeepTuningOrderAndTheLaterOfEqualBuyInsIsFound) {
  AddTable(1, 50, 90);
  AddTable(2, 100, 180);
  AddTable(3, 50, 95);
  AddTable(4, 0, 0);
  index_.Load(tuning_, templates_);

  ASSERT_EQ(index_.AllTables().size(), 4u);
  EXPECT_EQ(index_.AllTables()[0]->entity_template_id(), 1);
  EXPECT_EQ(index_.AllTables()[2]->entity_template_id(), 3);
  // Tables 1 and 3 both cost 50. The full list keeps both, while the lookup by buy-in gives the
  // later one.
  EXPECT_EQ(index_.GetTableByStakesLevel(50)->entity_template_id(), 3);
  EXPECT_EQ(index_.GetTableByStakesLevel(100)->entity_template_id(), 2);
  // The buy-in must match exactly: 75 lies between two tables and finds neither.
  EXPECT_EQ(index_.GetTableByStakesLevel(75), nullptr);
}

TEST_F(StakesTableIndexTest, ListedIdsThatAreNoTablesAreLoggedAndSkipped) {
  AddTable(1, 50, 90);
  // This id has a template, but one of another kind, so it takes a different path from 8 to the
  // same error.
  templates_.Add(7).mutable_piggy_bank();
  tuning_.add_available_table_stakes(7);
  tuning_.add_available_table_stakes(8);  // no template at all
  Engine::TestLogSink log;
  index_.Load(tuning_, templates_);

  EXPECT_EQ(index_.AllTables().size(), 1u);
  const auto errors = log.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].message, "Global tuning listed something that wasn't a table stakes 7");
  EXPECT_EQ(errors[1].message, "Global tuning listed something that wasn't a table stakes 8");
}

TEST_F(StakesTableIndexTest, ReloadingReplacesTheTables) {
  AddTable(1, 50, 90);
  index_.Load(tuning_, templates_);
  // Only the tuning list is cleared and the template of table 1 stays, so its absence after the
  // second Load shows that the list decides what is offered.
  tuning_.clear_available_table_stakes();
  AddTable(2, 100, 180);
  index_.Load(tuning_, templates_);
  ASSERT_EQ(index_.AllTables().size(), 1u);
  EXPECT_EQ(index_.GetTableByStakesLevel(50), nullptr);
}

}  // namespace
}  // namespace game
