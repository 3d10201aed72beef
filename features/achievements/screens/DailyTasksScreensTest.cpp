// The daily tasks headless: the dialog's claim state, headers, counts and
// order over the player's tasks; a task's claim and the group reward pay once
// however often they are tapped; the timer reads the time left and goes once
// it has passed; the pill's badge counts what waits to be claimed; the list
// shows the daily rows above a header only while their features are open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/TimeSpan.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/AchievementsTestContent.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/achievements/screens/AchievementUIDaily.h"
#include "features/achievements/screens/AchievementUIDailyTaskContainer.h"
#include "features/achievements/screens/AchievementsDialog.h"
#include "features/achievements/screens/AchievementsScreenTemplates.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "features/achievements/screens/DailyTasksDialog.h"
#include "features/achievements/screens/testing/DailyTasksWorld.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Testing::ChestStandIn;
using Testing::DailyTasksWorld;
using Testing::RecordingBanner;

// The helpers that set up tasks, open the dialog and run frames come from DailyTasksWorld; gtest
// builds a new fixture for each test, so no task state passes from one test to the next.
class DailyTasksDialogTest : public ::testing::Test, public DailyTasksWorld {};

// A table of task states, each opened, checked and closed in turn on the same world. The claim
// state is "claim" in just one situation: all five tasks done and the group reward not yet taken.
TEST_F(DailyTasksDialogTest, TheClaimStateHeadersCountsAndOrderFollowTheTasks) {
  struct Case {
    const char* name;
    std::vector<int> done;
    std::vector<int> reached;
    bool groupClaimed;
    const char* claimState;
    bool someDoneHeader;
    bool allDoneHeader;
    const char* counts;
    std::vector<std::int32_t> order;
  };
  // The done and reached lists hold offsets from the first task, while order holds template ids:
  // offset 4 is task 9304. The expected order is claimable, then open, then done, with ids rising
  // inside each part, so done 0 to 2 gives 9303, 9304, 9300, 9301, 9302.
  const std::vector<Case> cases = {
      {"none yet", {}, {}, false, "not_claim", false, false, "0/5", {9300, 9301, 9302, 9303, 9304}},
      {"three of five done, listed last",
       {0, 1, 2},
       {},
       false,
       "not_claim",
       true,
       false,
       "3/5",
       {9303, 9304, 9300, 9301, 9302}},
      {"a claimable task is first and not done",
       {0, 1, 2, 3},
       {4},
       false,
       "not_claim",
       true,
       false,
       "4/5",
       {9304, 9300, 9301, 9302, 9303}},
      {"all done, the chest waits",
       {0, 1, 2, 3, 4},
       {},
       false,
       "claim",
       false,
       true,
       "5/5",
       {9300, 9301, 9302, 9303, 9304}},
      {"all done and the chest taken",
       {0, 1, 2, 3, 4},
       {},
       true,
       "not_claim",
       false,
       true,
       "5/5",
       {9300, 9301, 9302, 9303, 9304}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one player, so the task states of the case before are wiped; otherwise its done
    // tasks would be counted here too.
    Player.Record().clear_achievement_states();
    for (const int task : c.done) Done(task);
    for (const int task : c.reached) Reached(task);
    GroupClaimed(c.groupClaimed);
    Open();
    EXPECT_EQ(dialog->taskClaimState->State(), std::optional<std::string>(c.claimState));
    EXPECT_EQ(Active(dialog->completedHeader), c.someDoneHeader);
    EXPECT_EQ(Active(dialog->allCompletedHeader), c.allDoneHeader);
    EXPECT_EQ(dialog->taskProgressText->Text(), c.counts);
    EXPECT_EQ(Shown(), c.order);
    dialog->Close();
    Frames(0.1);
    EXPECT_TRUE(closed->IsCompleted() && closed->Result()) << "the caller hears of the close";
  }
}

// New, half-done and done task cards: their markers, counts and bars read on their fills.
TEST_F(DailyTasksDialogTest, EveryTaskCardReadsClearly) {
  // Task 0 is done, task 1 waits for its claim and the other three are untouched, so a single scan
  // covers all three looks.
  Done(0);
  Reached(1);
  Open();
  Frames(0.5);
  EXPECT_THAT(ScreenFindings(UI.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
}

// Follows one claim from the tap to the reordered list. The gems arrive while the chest is still
// showing, and the dialog reports itself busy until the chest is collected.
TEST_F(DailyTasksDialogTest, ATaskIsPaidOnceThroughAWoodenChestAndASecondTapMeanwhileDoesNothing) {
  Reached(2);
  Open();
  ASSERT_EQ(Shown().front(), FirstTask + 2) << "the claimable task leads";
  // Payment is checked as a difference from this balance, so the gems the player starts with do
  // not matter.
  const std::int32_t before = Gems();
  // The claimable task leads the list, so its card is the first one; the reference is kept to
  // check the same card again after the claim.
  AchievementUIDaily& task = *dialog->dailyUis[0];
  ASSERT_TRUE(UI.Harness.Click(task.GetNode().Path() + "/**/ClaimButton"));
  Frames(0.3);
  ChestStandIn* chest = UI.Top<ChestStandIn>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->Chest(), "wood");
  EXPECT_EQ(Gems(), before + TaskReward);
  EXPECT_TRUE(dialog->IsBusy());

  // Another claim tap, on this task or the dialog's chest, while the chest shows.
  task.OnClaimClicked();
  // Both handlers are called directly instead of through a tap, so the handlers themselves must
  // refuse, whatever the buttons on screen would let through.
  dialog->OnClaimGroupClicked();
  Frames(0.3);
  // Counts the chests under the whole UI root, because looking at the top one alone would miss a
  // second chest stacked with it.
  EXPECT_EQ(UI.Bindings.UI.Root->GetComponentsInChildren<ChestStandIn>().size(), 1U);

  chest->Collect();
  Frames(1.0);
  EXPECT_FALSE(dialog->IsBusy());
  // Collecting adds nothing: the chest presents a reward that was paid before it was opened.
  EXPECT_EQ(Gems(), before + TaskReward);
  EXPECT_EQ(dialog->taskProgressText->Text(), "1/5");
  EXPECT_EQ(Shown().back(), FirstTask + 2) << "done, it goes last";
  EXPECT_FALSE(Active(task.claimStateObjs.front())) << "and offers no claim again";
}

// With all five tasks already done, the group reward is the one payment left, so the whole gain in
// gems must be that reward.
TEST_F(DailyTasksDialogTest, TheGroupRewardIsPaidOnceThroughAGoldChest) {
  for (int i = 0; i < TaskCount; ++i) Done(i);
  Open();
  ASSERT_EQ(dialog->taskClaimState->State(), std::optional<std::string>("claim"));
  const std::int32_t before = Gems();
  ASSERT_TRUE(UI.Harness.Click(dialog->GetNode().Path() + "/**/GroupReward/claim"));
  // The second claim follows the tap with no frames run between them, so it must be refused before
  // the test has seen a chest appear.
  dialog->OnClaimGroupClicked();
  Frames(0.3);
  ChestStandIn* chest = UI.Top<ChestStandIn>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->Chest(), "gold");
  chest->Collect();
  Frames(0.5);
  EXPECT_EQ(Gems(), before + GroupReward);
  // A taken reward puts the switch back to the same state as unfinished tasks; the headers are
  // what tell the two apart.
  EXPECT_EQ(dialog->taskClaimState->State(), std::optional<std::string>("not_claim"));

  // Tapped again after the pay, as a second copy of the button would: nothing more, and no halt.
  dialog->OnClaimGroupClicked();
  Frames(0.5);
  EXPECT_EQ(UI.Top<ChestStandIn>(), nullptr);
  EXPECT_EQ(Gems(), before + GroupReward);
  EXPECT_FALSE(dialog->IsBusy());
}

// Moves the game clock by hand instead of waiting, then runs a little over a second of frames so
// the open dialog can pick up the new time.
TEST_F(DailyTasksDialogTest, TheTimerShowsTheTimeLeftAndGoesOnceItHasPassed) {
  Open();
  EXPECT_TRUE(Active(dialog->timerContainer));
  EXPECT_EQ(dialog->timerText->Text(), Common::StringUtils::FormatTime(Common::TimeSpan::FromSeconds(RefreshIn), 2));
  // Of the RefreshIn seconds all but 65 have now passed, so the label must read 65 seconds.
  Player.Time.Set(Now.AddSeconds(RefreshIn - 65));
  Frames(1.2);
  EXPECT_EQ(dialog->timerText->Text(), Common::StringUtils::FormatTime(Common::TimeSpan::FromSeconds(65), 2));
  // Exactly at the refresh time nothing is left, and the timer must already be hidden at zero, not
  // a second later.
  Player.Time.Set(Now.AddSeconds(RefreshIn));
  Frames(1.2);
  EXPECT_FALSE(Active(dialog->timerContainer)) << "at its time it goes";
}

// Both starting states are needed: a dialog that simply showed the banner again on closing would
// pass with false and fail with true.
TEST_F(DailyTasksDialogTest, TheAdBarStaysHiddenWhileOpenAndComesBackAsItWas) {
  for (const bool wasSuppressed : {false, true}) {
    RecordingBanner banner;
    banner.suppressed = wasSuppressed;
    UI.UI.SetMainAdBanner(&banner);
    Open();
    EXPECT_TRUE(banner.suppressed);
    dialog->Close();
    Frames(0.1);
    EXPECT_EQ(banner.suppressed, wasSuppressed);
    // The banner is local to this pass of the loop, so the manager's pointer is cleared before the
    // banner is destroyed.
    UI.UI.SetMainAdBanner(nullptr);
  }
}

// Builds the achievements list on a bare screen, once with the feature open and once locked. Each
// pass makes its own world, as the feature's state is given to the constructor.
TEST(DailyTasksListTest, TheDailyTasksRowAndAHeaderLeadTheListOnlyWhileTheFeatureIsOpen) {
  using Type = AchievementUICellData::CellType;
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "locked");
    DailyTasksWorld world(open);
    // The tasks are set in both passes, so in the locked one the missing row is due to the feature
    // and not to a lack of tasks.
    world.Reached(0);
    world.Done(1);
    Engine::Node& screen = Testing::MakeScreen();
    Engine::NodeBuilder list = Engine::NodeBuilder(screen).Child("List").Stretch();
    AchievementsUI& ui = BuildAchievementsList(list);
    world.Frames(0.1);
    ui.Setup();
    world.Frames(0.2);
    std::vector<Type> types;
    for (const auto& row : ui.CellData()) types.push_back(row->Type);
    if (open) {
      ASSERT_GE(types.size(), 2U);
      // Just the first two rows are pinned; the ones after them are left free, so changes to the
      // achievements below do not break this test.
      EXPECT_EQ(std::vector<Type>(types.begin(), types.begin() + 2),
                (std::vector<Type>{Type::DailyTasks, Type::AchievementsHeader}));
      const auto rows = screen.GetComponentsInChildren<AchievementUIDailyTaskContainer>(false);
      ASSERT_FALSE(rows.empty());
      const AchievementUIDailyTaskContainer* row = rows.front();
      // Task 1 is done and task 0 waits for its claim, which gives 1/5 beside a badge of 1, the
      // same split that DailyTasksProgress::Read makes.
      EXPECT_EQ(row->taskProgressText->Text(), "1/5") << "the claimable task is not done";
      EXPECT_TRUE(row->badgeContainer->ActiveSelf());
      EXPECT_EQ(row->badgeLabel->Text(), "1");
      EXPECT_EQ(row->buttonSwitch->State(), std::optional<std::string>("view"));
    } else {
      for (const Type type : types) EXPECT_EQ(type, Type::Achievement) << "no daily row and no header";
    }
    // The test made this screen itself, so it removes it before the next pass builds another.
    Engine::Object::Destroy(&screen);
  }
}

TEST(DailyTasksPictureTest, TheDialogAtEachPhoneSize) {
  // The screen size is fixed when the world is built, so each size needs a world of its own.
  for (const ScreenSize size : kPhoneSizes) {
    DailyTasksWorld world(true, {.width = size.width, .height = size.height});
    world.Done(0);
    world.Reached(1);
    // A partial score puts task 2 under way, so one picture holds a done, a claimable, a started
    // and two untouched cards.
    world.State(2).set_score(4);
    world.Open();
    world.Frames(0.3);
    EXPECT_TRUE(world.Screenshot("DailyTasksDialog_" + size.Name()));
  }
}

// The daily tasks dialog and the achievements dialog as a player meets them
// (a task done, one to claim, one under way; an achievement claimable with
// its score past its goal, one under way), in the longer French texts, at
// each phone size: every control takes a finger's tap, no label overlaps
// another, no count reads above its total or of none.
TEST(AchievementsScreensScanTest, TheDialogsPassEveryCheckAtEachPhoneSize) {
  constexpr ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
  for (const ScreenSize& size : kSizes) {
    SCOPED_TRACE(size.Name());
    DailyTasksWorld world(true, {.width = size.width, .height = size.height, .raster = true});
    Common::FakeLocalizer localizer;
    Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    localizer.SetPhrase(Common::Loc::GeneralSheet, "achievementui_new_in", "Nouveaux dans");
    world.Done(0);
    world.Reached(1);
    world.State(2).set_score(4);
    // State takes an offset from the first task, so the first achievement's id is turned into one
    // by subtracting FirstTask; adding 1 then reaches the next achievement.
    constexpr int kAchievement = DailyTasksWorld::FirstAchievement - DailyTasksWorld::FirstTask;
    world.State(kAchievement).set_score(1000);
    world.State(kAchievement + 1).set_score(300);
    world.Open();
    world.Frames(1);
    EXPECT_THAT(EveryScreenFinding(world.UI.Harness), ::testing::IsEmpty()) << "the daily tasks dialog";
    world.Screenshot("DailyTasksDialog_scan_" + size.Name());
    // Closed before the next dialog opens, so that what the later scans find belongs to the
    // achievements screens.
    world.dialog->Close();
    world.Frames(0.5);
    // The first visit opens the tutorial over the dialog.
    AchievementsDialog::Display();
    world.Frames(1.5);
    // Stops the test if the dialog did not open, since scanning a screen without it could come
    // back empty and look like a pass.
    ASSERT_NE(world.UI.Top<AchievementsDialog>(), nullptr);
    EXPECT_THAT(EveryScreenFinding(world.UI.Harness), ::testing::IsEmpty()) << "the tutorial";
    world.Screenshot("AchievementsTutorialDialog_scan_" + size.Name());
    // A missed tap must end the test here: the tutorial would still be up, and the last scan would
    // check it under the achievements dialog's name.
    ASSERT_TRUE(world.UI.Harness.Tap("**/AchievementsTutorialDialog/Panel/OkButton"));
    world.Frames(1.5);
    EXPECT_THAT(EveryScreenFinding(world.UI.Harness), ::testing::IsEmpty()) << "the achievements dialog";
    world.Screenshot("AchievementsDialog_scan_" + size.Name());
  }
}

}  // namespace
}  // namespace Vevidu::Game
