/*
 * Checks the temple rules at their edges with small made-up schedules, so that each expected value
 * can be worked out by hand. The helper builds a schedule of start, duration and recurrence, and
 * the window tests feed its result through GetTempleWindow into the period and activity checks.
 * The tier test swaps in fakes for requirements and engagement, changing their answers between
 * expectations.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "schema/game/FakeEngagementModifier.h"
#include "schema/game/FakeRequirementCheck.h"
#include "schema/game/TempleComponent.h"

namespace game {
namespace {

TempleComponent Temple(long long start, long long duration, long long recur) {
  TempleComponent temple;
  temple.mutable_schedule()->set_start_time(start);
  temple.mutable_schedule()->set_duration(duration);
  temple.mutable_schedule()->set_recur_duration(recur);
  return temple;
}

// A window is looked up even when `now` lies outside it, so start and openness are checked
// separately: at 1101 the start is still 1000, but the window 1000 to 1100 is closed.
TEST(TempleComponentTest, WindowsRecurFromTheAnchorBothWays) {
  struct Case {
    const char* name;
    TempleComponent temple;
    long long now;
    long long start;
    bool open;
  };
  // Both ends count as inside, which is why a duration of 0 is open for exactly one second. With
  // duration 600 and recurrence 500 the windows overlap, and the start changes to the newer one at
  // 1500.
  const std::vector<Case> cases = {
      {"inside the first window", Temple(1000, 100, 500), 1050, 1000, true},
      {"at the window end", Temple(1000, 100, 500), 1100, 1000, true},
      {"just after it", Temple(1000, 100, 500), 1101, 1000, false},
      {"a later window", Temple(1000, 100, 500), 2020, 2000, true},
      {"before the anchor", Temple(1000, 100, 500), 520, 500, true},
      {"single window, later", Temple(1000, 100, 0), 5000, 1000, false},
      {"single window, inside", Temple(1000, 100, 0), 1000, 1000, true},
      {"always open", Temple(1000, 600, 500), 1499, 1000, true},
      {"an instant each time", Temple(1000, 0, 500), 1500, 1500, true},
      {"an instant, a second on", Temple(1000, 0, 500), 1501, 1500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto window = GetTempleWindow(c.temple, c.now);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->start, c.start);
    EXPECT_EQ(IsInTempleWindow(*window, c.now), c.open);
  }
  EXPECT_FALSE(GetTempleWindow(TempleComponent(), 1000));
}

TEST(TempleComponentTest, ActiveNeedsTheFeatureTheWindowAndADoorLeft) {
  const TempleComponent temple = Temple(1000, 100, 500);
  EXPECT_TRUE(IsTempleActive(temple, 1050, true, 4));
  EXPECT_FALSE(IsTempleActive(temple, 1050, true, 5));
  EXPECT_FALSE(IsTempleActive(temple, 1050, false, 0));
  // 1200 lies in the gap between the windows 1000 to 1100 and 1500 to 2000 minus the closed part,
  // that is after 1100 and before 1500.
  EXPECT_FALSE(IsTempleActive(temple, 1200, true, 0));
  EXPECT_FALSE(IsTempleActive(TempleComponent(), 1050, true, 0));
}

TEST(TempleComponentTest, ANewWindowStartsTheTempleAfresh) {
  const TempleComponent temple = Temple(1000, 100, 500);
  // Now 1550 is one whole cycle of 500 past 1000, so the window starts at 1500 and that becomes
  // the saved id.
  const TempleWindow window = *GetTempleWindow(temple, 1550);
  EXPECT_TRUE(IsNewTemplePeriod(window, nullptr));
  TempleState state = MakeTemplePeriodState(window);
  EXPECT_EQ(state.id(), 1500);
  EXPECT_EQ(state.doors_completed(), 0);
  EXPECT_FALSE(IsNewTemplePeriod(window, &state));
  // At 2010 the window starts at 2000, which no longer matches the id 1500.
  EXPECT_TRUE(IsNewTemplePeriod(*GetTempleWindow(temple, 2010), &state));
}

TEST(TempleComponentTest, DoorsByDoorsOpened) {
  TempleComponent temple;
  for (int door = 0; door < 6; ++door) temple.add_temple_configs()->add_rewards()->set_grant_amount(door);
  EXPECT_EQ(GetTempleDoorConfig(temple, 0)->rewards(0).grant_amount(), 0);
  EXPECT_EQ(GetTempleDoorConfig(temple, 4)->rewards(0).grant_amount(), 4);
  EXPECT_EQ(GetTempleDoorConfig(temple, 5), nullptr);  // the sixth entry is never read
  // Removes four entries from index 2 on and leaves two, so door 2 is below the five-door cap but
  // past the configured list.
  temple.mutable_temple_configs()->DeleteSubrange(2, 4);
  EXPECT_EQ(GetTempleDoorConfig(temple, 2), nullptr);
  EXPECT_EQ(GetTempleDoorConfig(temple, -1), nullptr);
}

TEST(TempleComponentTest, PickaxeTierPriceAndMatchCount) {
  TempleComponent temple;
  FakeRequirementCheck check;
  FakeEngagementModifier engagement;
  // Without tiers the cost falls back to 20 and the match count to 0, even though an engagement
  // modifier is given.
  EXPECT_EQ(GetTemplePickaxeCost(temple, check), 20);
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, &engagement), 0);

  TemplePickaxeConfig& payers = *temple.add_pickaxe_configs();
  *payers.mutable_requirements() = FakeRequirementCheck::With({"payer"});
  payers.set_pickaxe_cost(15);
  payers.set_num_pickaxes_per_turn(4);
  TemplePickaxeConfig& everyone = *temple.add_pickaxe_configs();
  everyone.set_pickaxe_cost(25);
  everyone.set_num_pickaxes_per_turn(2);
  everyone.set_pickaxe_purchase_limit(99);
  EXPECT_EQ(GetTemplePickaxeCost(temple, check), 15);  // the earlier of two passing tiers
  // The factor 1.5 turns the first tier's 4 pickaxes into 6. Once "payer" fails, the second tier's
  // 2 become 3.
  engagement.Set(111763, "temple", 1.5);
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, &engagement), 6);
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, nullptr), 4);
  check.Fail("payer");
  EXPECT_EQ(GetTemplePickaxeCost(temple, check), 25);
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, &engagement), 3);
}

}  // namespace
}  // namespace game
