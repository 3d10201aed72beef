#include "schema/game/minigames/PrizeWheelComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/random/Xorshift.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

// A candidate: its name, layout weight, and whether it is the first-spin reward.
struct Entry {
  std::string id;
  std::int32_t weight = 1;
  bool firstSpin = false;
  std::string gate;  // a requirement subject, or none
};

PrizeWheelTable& AddTable(PrizeWheelComponent& wheel, std::int32_t minPicks, std::int32_t maxPicks,
                          const std::vector<Entry>& entries) {
  PrizeWheelTable& table = *wheel.add_tables();
  table.set_min_picks(minPicks);
  table.set_max_picks(maxPicks);
  for (const Entry& entry : entries) {
    PrizeWheelItem& item = *table.add_items();
    item.set_item_id(entry.id);
    item.set_pick_weight(entry.weight);
    item.set_first_spin_reward(entry.firstSpin);
    if (!entry.gate.empty()) *item.mutable_requirements() = FakeRequirementManager::With({entry.gate});
  }
  return table;
}

std::vector<std::string> Ids(const std::vector<PrizeWheelItem>& items) {
  std::vector<std::string> ids;
  for (const PrizeWheelItem& item : items) ids.push_back(item.item_id());
  return ids;
}

std::int32_t CountOf(const std::vector<std::string>& ids, std::initializer_list<const char*> names) {
  std::int32_t count = 0;
  for (const std::string& id : ids) {
    for (const char* name : names) count += id == name ? 1 : 0;
  }
  return count;
}

// The first draw of a generator seeded with 0 is 0.7262...: with two
// candidates the first one is drawn when its share is above that.
TEST(PrizeWheelLayoutTest, WeightsRequirementsAndOrder) {
  struct Case {
    const char* name;
    std::int32_t picks;
    std::vector<std::vector<Entry>> tables;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      // A heavier weight makes an item less likely: a (weight 3) has share 0.25, b 0.75.
      {"the lighter item wins the draw", 1, {{{"a", 3}, {"b", 1}}}, {"b"}},
      {"the lighter item first", 1, {{{"a", 1}, {"b", 3}}}, {"a"}},
      // Every share is 0/0: candidates come in list order.
      {"zero weights in list order", 1, {{{"a", 0}, {"b", 0}, {"c", 0}}}, {"a"}},
      // a is drawn, fails and is discarded; b, alone, is drawn by the fallback.
      {"a failing item is discarded", 1, {{{"a", 1, false, "closed"}, {"b", 3}}}, {"b"}},
      {"too few candidates", 5, {{{"a"}, {"b"}}}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrizeWheelComponent wheel;
    wheel.set_picks(c.picks);
    for (const auto& entries : c.tables) AddTable(wheel, 0, 0, entries);
    FakeRequirementManager check;
    check.Fail("closed");
    std::int32_t first = 99;
    auto ids = Ids(GetPrizeWheelItems(wheel, check, first));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.expected);
    EXPECT_EQ(first, -1);
  }
}

TEST(PrizeWheelLayoutTest, TheSameContentAndStateGiveTheSameWheel) {
  PrizeWheelComponent wheel;
  wheel.set_picks(6);
  AddTable(wheel, 2, 0, {{"a", 5}, {"b", 3}, {"c", 1}});
  AddTable(wheel, 0, 0, {{"d", 2}, {"e", 2}, {"f", 4}, {"g", 1}, {"h", 7}});
  const PrizeWheelComponent before = wheel;
  FakeRequirementManager check;
  std::int32_t first = 0;
  const auto once = Ids(GetPrizeWheelItems(wheel, check, first));
  EXPECT_EQ(once.size(), 6u);
  EXPECT_EQ(Ids(GetPrizeWheelItems(wheel, check, first)), once);
  EXPECT_GE(CountOf(once, {"a", "b", "c"}), 2);
  // The content is left as it was.
  EXPECT_EQ(wheel.SerializeAsString(), before.SerializeAsString());
}

TEST(PrizeWheelLayoutTest, TableLimits) {
  FakeRequirementManager check;
  std::int32_t first = 0;
  {
    SCOPED_TRACE("min 2, max 1: one prize from the table, its others discarded one by one");
    PrizeWheelComponent wheel;
    wheel.set_picks(4);
    AddTable(wheel, 2, 1, {{"a"}, {"b"}, {"c"}});
    AddTable(wheel, 0, 0, {{"d"}, {"e"}, {"f"}});
    const auto ids = Ids(GetPrizeWheelItems(wheel, check, first));
    EXPECT_EQ(CountOf(ids, {"a", "b", "c"}), 1);
    EXPECT_EQ(CountOf(ids, {"d", "e", "f"}), 3);
  }
  {
    SCOPED_TRACE("max 0 never limits");
    PrizeWheelComponent wheel;
    wheel.set_picks(3);
    AddTable(wheel, 3, 0, {{"a"}, {"b"}, {"c"}});
    EXPECT_EQ(CountOf(Ids(GetPrizeWheelItems(wheel, check, first)), {"a", "b", "c"}), 3);
  }
  {
    SCOPED_TRACE("all in order, more picks than items: the first table as it stands, gates ignored");
    PrizeWheelComponent wheel;
    wheel.set_picks(5);
    wheel.set_pick_all_in_order(true);
    AddTable(wheel, 0, 0, {{"c", 1, false, "closed"}, {"a"}, {"b"}});
    AddTable(wheel, 0, 0, {{"z"}});
    check.Fail("closed");
    EXPECT_EQ(Ids(GetPrizeWheelItems(wheel, check, first)), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(first, -1);
  }
}

TEST(PrizeWheelLayoutTest, TheFirstSpinRewardIsAlwaysPlacedAndFollowedThroughInsertions) {
  PrizeWheelComponent wheel;
  wheel.set_picks(8);
  // In a full table and gated shut, it is placed all the same.
  AddTable(wheel, 1, 1, {{"x"}, {"first", 1, true, "closed"}});
  AddTable(wheel, 0, 0, {{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}});
  FakeRequirementManager check;
  check.Fail("closed");
  std::int32_t first = -1;
  const auto ids = Ids(GetPrizeWheelItems(wheel, check, first));
  ASSERT_GE(first, 0);
  ASSERT_LT(first, static_cast<std::int32_t>(ids.size()));
  EXPECT_EQ(ids[static_cast<std::size_t>(first)], "first");
  // The table's one prize was the first-spin reward.
  EXPECT_EQ(CountOf(ids, {"x"}), 0);
  EXPECT_EQ(ids.size(), 8u);
}

// Wins per position over many rolls of a uniform stream.
std::vector<double> Shares(const std::vector<float>& chances, int rolls) {
  std::vector<PrizeWheelItem> items;
  for (const float chance : chances) items.emplace_back().set_chance(chance);
  Vevidu::Common::Xorshift stream(12345);
  const RollExclusive roll = [&](std::int32_t min, std::int32_t max) {
    return min + static_cast<std::int32_t>(stream.Generate() % static_cast<std::uint32_t>(max - min));
  };
  std::vector<double> shares(items.size(), 0.0);
  for (int i = 0; i < rolls; ++i) shares[static_cast<std::size_t>(ChooseWinningPrize(items, roll))] += 1.0 / rolls;
  return shares;
}

TEST(PrizeWheelWinRollTest, ChancesAndTheirRemainder) {
  struct Case {
    const char* name;
    std::vector<float> chances;
    std::vector<double> shares;
  };
  const std::vector<Case> cases = {
      {"the rest shared by the zero-chance items", {0.2F, 0.3F, 0.0F, 0.0F}, {0.2, 0.3, 0.25, 0.25}},
      {"chances over 1 scaled by their sum", {0.5F, 1.5F}, {0.25, 0.75}},
      {"zero-chance items cannot win beside a full sum", {0.0F, 1.0F, 0.0F}, {0.0, 1.0, 0.0}},
      // Below 1 with nothing to take the rest: what no item reaches falls to position 0.
      {"the unreached rest goes to position 0", {0.3F, 0.2F}, {0.8, 0.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shares = Shares(c.chances, 200'000);
    ASSERT_EQ(shares.size(), c.shares.size());
    for (std::size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(shares[i], c.shares[i], 0.01) << i;
  }
}

TEST(PrizeWheelWinRollTest, OneRollPerChoiceAndPositionZeroForNothing) {
  int rolls = 0;
  const RollExclusive high = [&](std::int32_t, std::int32_t max) {
    ++rolls;
    return max - 1;
  };
  EXPECT_EQ(ChooseWinningPrize({}, high), 0);
  std::vector<PrizeWheelItem> items(2);
  items[0].set_chance(0.3F);
  items[1].set_chance(0.2F);
  // A roll near the top is past both chances.
  EXPECT_EQ(ChooseWinningPrize(items, high), 0);
  EXPECT_EQ(rolls, 2);
  const RollExclusive middle = [](std::int32_t, std::int32_t) { return 1 << 30; };  // 0.5 exactly
  items[1].set_chance(0.25F);
  EXPECT_EQ(ChooseWinningPrize(items, middle), 1);
}

}  // namespace
}  // namespace game
