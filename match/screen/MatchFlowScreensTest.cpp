/*
 * Drives MatchFlowScreens on a UI test bed whose clock the tests move with Advance, and looks at
 * the loading screen, the alert and the opening of a match. Display, Hide and DisplayAlert return
 * tasks, so the tests check both what is on screen and whether the task has completed. The loading
 * screen is reached through the static LoadingScreen::Instance(), which is null while none is up;
 * as the whole process shares it, it has to be hidden between tests and between cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "engine/core/FlowScope.h"
#include "game/templates/content.pb.h"
#include "match/play/PellmoraGameManager.h"
#include "match/screen/MatchFlowScreens.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kAlert = "UI/DialogCanvas/0/AlertDialog";

class MatchFlowScreensTest : public ::testing::Test {
 protected:
  MatchFlowScreensTest() { localizer.SetPhrase(game::General, "loading_title_generic", "Loading"); }
  // A failed ASSERT leaves a test early with the screen still up, and the static instance would
  // then reach into the next test.
  ~MatchFlowScreensTest() override { LoadingScreen::HideImmediate(); }

  Common::FakeLocalizer localizer;
  UiTestBed bed;
  MatchFlowScreens screens;
};

TEST_F(MatchFlowScreensTest, TheLoadingScreenShowsWithTheGenericTitleAndGoesAgain) {
  const auto loading = screens.HoldLoadingScreen();
  Engine::Task<void> shown = loading->Display("");
  ASSERT_NE(LoadingScreen::Instance(), nullptr);
  EXPECT_EQ(LoadingScreen::Instance()->LoadingScreenTitle->Text(), "Loading");
  bed.Harness.Advance(0.3);
  EXPECT_TRUE(shown.IsCompletedSuccessfully());

  Engine::Task<void> hidden = loading->Hide();
  bed.Harness.Advance(0.3);
  EXPECT_TRUE(hidden.IsCompletedSuccessfully());
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
}

TEST_F(MatchFlowScreensTest, TheLoadingScreenOfABeginFlowGoesWithTheFlowWhenItsManagerGoesFirst) {
  // A restart tears the match-play service down, or ends its flows, while a
  // Begin flow's loading screen is up: nothing else would ever hide it.
  struct Case {
    const char* name;
    // Takes the pointer itself by reference, so that a case can destroy the manager and not just
    // call it.
    void (*end)(std::unique_ptr<PellmoraGameManager>&);
  };
  const Case cases[] = {
      {"the manager torn down", [](std::unique_ptr<PellmoraGameManager>& manager) { manager.reset(); }},
      {"its flows ended", [](std::unique_ptr<PellmoraGameManager>& manager) { manager->Flows().End(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto manager = std::make_unique<PellmoraGameManager>();
    manager->SetScreens(&screens);
    Engine::Task<bool> flow = manager->BeginPlayNewMatch("lobby");
    bed.Harness.Advance(0.1);
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    c.end(manager);
    bed.Harness.Advance(0.5);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
    EXPECT_FALSE(bed.Harness.Find(kAlert).Exists()) << "the flow never resumed";
    LoadingScreen::HideImmediate();
  }
}

TEST_F(MatchFlowScreensTest, TheAlertEndsWhenItCloses) {
  Engine::Task<void> alert = screens.DisplayAlert("No match", "Nothing to play");
  ASSERT_TRUE(bed.Harness.Find(kAlert).Exists());
  EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Header").Text(), "No match");
  EXPECT_EQ(bed.Harness.Find(std::string(kAlert) + "/Panel/Body").Text(), "Nothing to play");
  EXPECT_FALSE(alert.IsCompleted());
  // The task stays open while the alert is up and completes within the tap, with no Advance in
  // between.
  EXPECT_TRUE(bed.Harness.Tap(std::string(kAlert) + "/Panel/OkButton"));
  EXPECT_TRUE(alert.IsCompletedSuccessfully());
}

TEST_F(MatchFlowScreensTest, TheMatchOpensThroughTheRegisteredScreenOnly) {
  std::vector<std::string> opened;
  screens.ShowMatch("before");
  screens.SetMatchScreenOpener([&opened](const std::string& matchId) { opened.push_back(matchId); });
  screens.ShowMatch("m");
  // An empty function takes the opener away again. ShowMatch then reaches no opener, as before the
  // first one was set, so "m" alone is recorded.
  screens.SetMatchScreenOpener({});
  screens.ShowMatch("after");
  EXPECT_EQ(opened, std::vector<std::string>{"m"});
}

}  // namespace
}  // namespace Vevidu::Game
