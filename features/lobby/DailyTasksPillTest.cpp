// The home tab's daily-tasks pill: its badge counts the tasks waiting for
// their claim, or the group reward once every task is done, and nothing once
// that is paid; its label counts down to the next tasks and then keeps its
// last text; it opens the daily tasks dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/StringUtils.h"
#include "common/time/TimeSpan.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/screens/AchievementUIDaily.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/achievements/screens/testing/DailyTasksWorld.h"
#include "features/lobby/DailyTasksPill.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Testing::DailyTasksWorld;

// A pill with its label and badge on a screen.
DailyTasksPill& MakePill() {
  // The label and badge are assigned after the pill has been added, so each test calls Setup
  // itself once they are in place. The badge starts inactive, which means that a visible one was
  // switched on by the pill.
  Engine::NodeBuilder screen(Testing::MakeScreen());
  Engine::NodeBuilder node = screen.Child("Pill").Anchor(Engine::AnchorPreset::Center).Size(300, 110);
  auto& pill = node.Add<DailyTasksPill>();
  pill.timerLabel = *node.Child("Timer").Stretch().Label<TextLabel>("", 30).Get<TextLabel>();
  Engine::NodeBuilder badge = node.Child("Badge").Size(50, 50).Active(false);
  pill.badgeContainer = badge.GetNode();
  pill.badgeLabel = *badge.Child("Count").Stretch().Label<TextLabel>("", 30).Get<TextLabel>();
  return pill;
}

TEST(DailyTasksPillTest, TheBadgeCountsWhatWaitsToBeClaimed) {
  struct Case {
    const char* name;
    std::vector<int> done;
    std::vector<int> reached;
    bool groupClaimed;
    const char* badge;  // "" for no badge
  };
  // Tasks are numbered 0 to 4. In the second row, tasks 1 and 2 wait for their claim, giving "2";
  // in the third all five are done, so the "1" stands for the group reward alone.
  const std::vector<Case> cases = {
      {"nothing reached", {0}, {}, false, ""},
      {"two reached, not done", {0}, {1, 2}, false, "2"},
      {"all done: the group reward", {0, 1, 2, 3, 4}, {}, false, "1"},
      {"all done and paid", {0, 1, 2, 3, 4}, {}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row keeps one case's progress out of the next.
    DailyTasksWorld world;
    for (const int task : c.done) world.Done(task);
    for (const int task : c.reached) world.Reached(task);
    world.GroupClaimed(c.groupClaimed);
    DailyTasksPill& pill = MakePill();
    pill.Setup();
    EXPECT_EQ(pill.badgeContainer->ActiveSelf(), *c.badge != '\0');
    // The text is compared only for a visible badge, because Setup writes a count into the label
    // even when it hides the badge.
    if (*c.badge != '\0') EXPECT_EQ(pill.badgeLabel->Text(), c.badge);
  }
}

TEST(DailyTasksPillTest, TheLabelCountsDownAndKeepsItsLastTextOnceTheTimeHasPassed) {
  DailyTasksWorld world;
  DailyTasksPill& pill = MakePill();
  pill.Setup();
  // No frame has run yet: Setup draws the first text through its own call to OnUpdate.
  EXPECT_EQ(pill.timerLabel->Text(),
            Common::StringUtils::FormatTimeShort(Common::TimeSpan::FromSeconds(DailyTasksWorld::RefreshIn), true));
  world.Player.Time.Set(DailyTasksWorld::Now.AddSeconds(DailyTasksWorld::RefreshIn - 30));
  // Longer than the half-second tick, so OnUpdate redraws with the 30 seconds that are left.
  world.Frames(1.2);
  const std::string last = Common::StringUtils::FormatTimeShort(Common::TimeSpan::FromSeconds(30), true);
  EXPECT_EQ(pill.timerLabel->Text(), last);
  world.Player.Time.Set(DailyTasksWorld::Now.AddSeconds(DailyTasksWorld::RefreshIn + 5));
  // Now 5 seconds past the end, the next tick switches the countdown off before it reaches the
  // label.
  world.Frames(1.2);
  EXPECT_EQ(pill.timerLabel->Text(), last) << "past its time the label stays";
}

TEST(DailyTasksPillTest, ATapOpensTheDailyTasksAndAClaimRedrawsTheBadge) {
  DailyTasksWorld world;
  world.Reached(3);
  DailyTasksPill& pill = MakePill();
  pill.Setup();
  ASSERT_EQ(pill.badgeLabel->Text(), "1");
  pill.OnClicked();
  // OnClicked starts the dialog's task without waiting for it, so frames have to pass before the
  // dialog is looked up.
  world.Frames(0.2);
  auto* dialog = world.UI.Top<DailyTasksDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->dailyUis.front()->OnClaimClicked();
  world.Frames(0.3);
  ASSERT_NE(world.UI.Top<Testing::ChestStandIn>(), nullptr);
  world.UI.Top<Testing::ChestStandIn>()->Collect();
  world.Frames(1.0);
  // Task 3 was the one thing waiting. The test doesn't call Setup again, so the badge can go only
  // through the pill's own claim handler.
  EXPECT_FALSE(pill.badgeContainer->ActiveSelf()) << "the pill heard of the claim";
}

}  // namespace
}  // namespace Vevidu::Game
