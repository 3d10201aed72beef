/*
 * Exercises the activity check, the door lookup and the pickaxe figures on temples built in
 * memory. Fakes supply the requirement answers and the engagement modifier. The pickaxe test
 * changes its tiers and fakes between expectations, so the order of its statements matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "schema/game/minigames/TempleComponent.h"
#include "schema/game/testing/FakeEngagementModifier.h"
#include "schema/game/testing/FakeRequirementManager.h"

namespace game {
namespace {

Vevidu::Common::DateTime At(long long unixSeconds) {
  return Vevidu::Common::DateTimeExtensions::FromUnixTime(unixSeconds);
}

TempleComponent Temple(long long start, long long duration, long long recur) {
  TempleComponent temple;
  temple.mutable_schedule()->set_start_time(start);
  temple.mutable_schedule()->set_duration(duration);
  temple.mutable_schedule()->set_recur_duration(recur);
  return temple;
}

TEST(TempleComponentTest, ActiveNeedsTheFeatureTheWindowAndADoorLeft) {
  // The windows run from 1000 to 1100, from 1500 to 1600 and so on: 1050 lies in the first, 1600
  // is the last instant of the second, and 1200 falls in the gap between them.
  const TempleComponent temple = Temple(1000, 100, 500);
  EXPECT_TRUE(IsTempleActive(temple, At(1050), true, 4));
  EXPECT_TRUE(IsTempleActive(temple, At(1600), true, 0));  // both ends of a window belong to it
  EXPECT_FALSE(IsTempleActive(temple, At(1050), true, 5));
  EXPECT_FALSE(IsTempleActive(temple, At(1050), false, 0));
  EXPECT_FALSE(IsTempleActive(temple, At(1200), true, 0));
  EXPECT_FALSE(IsTempleActive(TempleComponent(), At(1050), true, 0));  // no schedule
}

TEST(TempleComponentTest, DoorsByDoorsOpened) {
  TempleComponent temple;
  // Each entry carries its own index as the grant amount, so the reward read back tells which
  // entry was returned.
  for (int door = 0; door < 6; ++door) temple.add_temple_configs()->add_rewards()->set_grant_amount(door);
  EXPECT_EQ(GetTempleDoorConfig(temple, 0)->rewards(0).grant_amount(), 0);
  EXPECT_EQ(GetTempleDoorConfig(temple, 4)->rewards(0).grant_amount(), 4);
  EXPECT_EQ(GetTempleDoorConfig(temple, 5), nullptr);  // the sixth entry is never read
  // Removing four entries from index 2 on leaves two, so index 2 is now past the configured doors
  // although still below five.
  temple.mutable_temple_configs()->DeleteSubrange(2, 4);
  EXPECT_EQ(GetTempleDoorConfig(temple, 2), nullptr);
  EXPECT_EQ(GetTempleDoorConfig(temple, -1), nullptr);
}

TEST(TempleComponentTest, PickaxeTierPriceAndMatchCount) {
  TempleComponent temple;
  FakeRequirementManager check;
  FakeEngagementModifier engagement;
  // No tier exists yet, which shows the fallback price and the count of 0 even with a modifier
  // object supplied.
  EXPECT_EQ(GetTemplePickaxeCost(temple, check), 20);
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, &engagement), 0);

  TemplePickaxeConfig& payers = *temple.add_pickaxe_configs();
  *payers.mutable_requirements() = FakeRequirementManager::With({"payer"});
  payers.set_pickaxe_cost(15);
  payers.set_num_pickaxes_per_turn(4);
  TemplePickaxeConfig& everyone = *temple.add_pickaxe_configs();
  everyone.set_pickaxe_cost(25);
  everyone.set_num_pickaxes_per_turn(2);
  everyone.set_pickaxe_purchase_limit(99);
  EXPECT_EQ(GetTemplePickaxeCost(temple, check), 15);  // the earlier of two passing tiers
  engagement.Set(111763, "temple", 1.5);
  // The payers' 4 is scaled to 4 x 1.5 = 6; a null modifier leaves it at 4.
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, &engagement), 6);
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, nullptr), 4);
  // Failing this requirement moves the choice to the second tier, which has none: the price
  // becomes 25 and the count 2 x 1.5 = 3.
  check.Fail("payer");
  EXPECT_EQ(GetTemplePickaxeCost(temple, check), 25);
  EXPECT_EQ(GetTempleMatchPickaxeCount(temple, check, &engagement), 3);
}

}  // namespace
}  // namespace game
