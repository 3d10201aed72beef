/*
 * Checks when a refill notification is produced, how long its delay is and how its text is chosen.
 * The tests start from one helper resource and change a single property at a time, so a missing
 * result can be traced to the rule under test.
 */
#include "schema/game/player/RegeneratingResourceNotificationSettings.h"

#include <gtest/gtest.h>

#include <set>

#include "schema/game/testing/TestRequirements.h"

namespace {

using game::testing::AddFailing;
using game::testing::MarkedRequirements;

// Sets no regeneration maximum, so the limit falls back to the max value of 10. The three titles
// differ so that a test can tell which text was picked.
game::ResourceComponent Regenerating(int amountPerStep) {
  game::ResourceComponent resource;
  resource.set_max_value(10);
  resource.set_regenerate_resource_seconds(600);
  resource.set_regenerate_resource_amount(amountPerStep);
  auto* settings = resource.mutable_regenerate_resource_reached_max_notification();
  settings->add_notifications()->mutable_title()->set_key("refill_title_a");
  settings->add_notifications()->mutable_title()->set_key("refill_title_b");
  settings->add_notifications()->mutable_title()->set_key("refill_title_c");
  return resource;
}

// At 600 seconds a step, 7 of 10 leaves 3 units: two steps of 2 take 1200, three steps of 1 take
// 1800. An amount of 0 counts as 1. From 0, steps of 4 need three rounds, the last only partly
// used.
TEST(RegeneratingResourceNotificationSettingsTest, TheDelayCountsTheStepsStillMissing) {
  struct Case {
    int amountPerStep;
    int current;
    std::int64_t delay;
  };
  for (const Case& c : {Case{2, 7, 1200}, Case{1, 7, 1800}, Case{0, 7, 1800}, Case{3, 9, 600}, Case{4, 0, 1800}}) {
    const auto notification =
        game::GetRefillNotification(Regenerating(c.amountPerStep), c.current, MarkedRequirements(), 0);
    ASSERT_TRUE(notification.has_value()) << c.amountPerStep << " " << c.current;
    EXPECT_EQ(notification->delay_seconds, c.delay) << c.amountPerStep << " " << c.current;
    EXPECT_NE(notification->notification, nullptr);
  }
}

// With the lower limit of 5, a value of 5 is already full although the max value is 10, and 4 is
// one step away.
TEST(RegeneratingResourceNotificationSettingsTest, TheRegenerationMaximumOverridesTheMaxValue) {
  game::ResourceComponent resource = Regenerating(1);
  EXPECT_EQ(game::GetRegenerationMax(resource), 10);
  resource.set_regenerate_resource_max_amount(5);
  EXPECT_EQ(game::GetRegenerationMax(resource), 5);
  EXPECT_FALSE(game::GetRefillNotification(resource, 5, MarkedRequirements(), 0).has_value());
  EXPECT_EQ(game::GetRefillNotification(resource, 4, MarkedRequirements(), 0)->delay_seconds, 600);
}

TEST(RegeneratingResourceNotificationSettingsTest, NothingIsScheduledWhenARuleSaysNo) {
  EXPECT_FALSE(game::GetRefillNotification(Regenerating(1), 10, MarkedRequirements(), 0).has_value());  // full
  EXPECT_FALSE(game::GetRefillNotification(Regenerating(1), 12, MarkedRequirements(), 0).has_value());

  // The remaining cases use a value of 0, so being full cannot be the reason for an empty result.
  game::ResourceComponent gated = Regenerating(1);
  AddFailing(*gated.mutable_regenerate_resource_reached_max_notification()->mutable_requirements());
  EXPECT_FALSE(game::GetRefillNotification(gated, 0, MarkedRequirements(), 0).has_value());

  game::ResourceComponent silent = Regenerating(1);
  silent.mutable_regenerate_resource_reached_max_notification()->clear_notifications();
  EXPECT_FALSE(game::GetRefillNotification(silent, 0, MarkedRequirements(), 0).has_value());

  game::ResourceComponent without = Regenerating(1);
  without.clear_regenerate_resource_reached_max_notification();
  EXPECT_FALSE(game::GetRefillNotification(without, 0, MarkedRequirements(), 0).has_value());
}

// Runs through all 1000 possible milliseconds. Two calls with the same one must return the same
// entry, compared by address, and together the picks must reach all three texts. The resource is a
// local that outlives the calls because the returned pointers are read afterwards.
TEST(RegeneratingResourceNotificationSettingsTest, TheTextIsPickedByTheMillisecond) {
  const game::ResourceComponent resource = Regenerating(1);
  std::set<std::string> picked;
  for (int millisecond = 0; millisecond < 1000; ++millisecond) {
    const auto first = game::GetRefillNotification(resource, 0, MarkedRequirements(), millisecond);
    const auto again = game::GetRefillNotification(resource, 0, MarkedRequirements(), millisecond);
    ASSERT_EQ(first->notification, again->notification);
    picked.insert(first->notification->title().key());
  }
  EXPECT_EQ(picked.size(), 3u);
}

}  // namespace
