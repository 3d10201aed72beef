/*
 * Checks the repeating offer window at and around its edges, the schedule with no period, and the
 * choice of item list. The cases share one schedule, whose window opens for an hour once a day,
 * and state their times as offsets from its start.
 */
#include "schema/game/shop/ProgressiveIapComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "schema/game/testing/TestRequirements.h"

namespace {

using game::testing::AddFailing;
using game::testing::MarkedRequirements;

constexpr std::int64_t S = 1'700'000'000;

game::ProgressiveIapComponent Daily() {
  game::ProgressiveIapComponent component;
  component.set_start_timestamp(S);
  component.set_duration(3600);
  // 3600 open plus 82800 closed makes a period of 86400 seconds, the step seen in the expected
  // instants below.
  component.set_cooldown(82800);
  return component;
}

TEST(ProgressiveIapComponentTest, TheWindowRuleGivesOpennessAndTheNextInstant) {
  struct Case {
    std::int64_t now;
    bool open;
    std::int64_t next;
  };
  // The end second itself still counts as open, and one second later the next start is named. S -
  // 100 belongs to cycle -1, whose window closed at S - 82800, so the next instant is S.
  const std::vector<Case> cases = {
      {S + 1800, true, S + 3600},
      {S + 3600, true, S + 3600},
      {S + 3601, false, S + 86400},
      {S - 100, false, S},
      {S, true, S + 3600},
      {S + 86400 + 10, true, S + 86400 + 3600},
      {S - 86400 + 3000, true, S - 82800},
  };
  for (const Case& c : cases) {
    const game::ProgressiveIapWindow window = game::GetEventInfo(Daily(), c.now);
    EXPECT_EQ(window.is_open, c.open) << c.now - S;
    EXPECT_EQ(window.next_instant, c.next) << c.now - S;
  }
}

TEST(ProgressiveIapComponentTest, AScheduleWithoutAPositivePeriodNeverOpens) {
  game::ProgressiveIapComponent component = Daily();
  component.set_duration(0);
  component.set_cooldown(0);
  // The period is 0 here, so this also shows that the function returns before dividing by it.
  const game::ProgressiveIapWindow window = game::GetEventInfo(component, S);
  EXPECT_FALSE(window.is_open);
  EXPECT_EQ(window.next_instant, S);
}

TEST(ProgressiveIapComponentTest, TheFirstPassingListIsChosenElseTheFirst) {
  game::ProgressiveIapComponent component = Daily();
  EXPECT_EQ(game::ChooseItemList(component, MarkedRequirements()), nullptr);

  game::ProgressiveIapItemList* first = component.add_item_lists();
  AddFailing(*first->mutable_requirements());
  // Adding a second list does not move the first, as a repeated message field keeps its elements
  // at stable addresses; `first` stays usable below.
  game::ProgressiveIapItemList* second = component.add_item_lists();
  EXPECT_EQ(game::ChooseItemList(component, MarkedRequirements()), second);

  AddFailing(*second->mutable_requirements());
  EXPECT_EQ(game::ChooseItemList(component, MarkedRequirements()), first);
}

}  // namespace
