/*
 * Runs a MainLoadingScreen inside a UI test bed, with a scripted executor standing in for the
 * start-up run and a fake shell recording trace and panic calls. BeginLoad(false) leads to
 * Execute, which stores the progress callback and hands back a pending task; a test then starts
 * and completes steps by index and settles the task with Succeed or Fail. Time moves when a test
 * calls Frame or Advance on the harness, so fades and delays are checked at chosen moments. The
 * current culture and the game account are global state, which the fixture's destructor resets for
 * the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/GameState.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/templates/content_localization.pb.h"
#include "ui/loading/BaseDependencyAction.h"
#include "ui/loading/IDependencyExecutor.h"
#include "ui/loading/LoadingScreenBackdropImageScroller.h"
#include "ui/loading/MainLoadingScreen.h"
#include "ui/testing/FakeBootShell.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace LoadingScreenSteps {

// Named like the shell's first step, which the screen waits for.
class BootstrapDependencyAction : public BaseDependencyAction {
 public:
  std::string GetDescription() override { return "step 0"; }
};

// Its description carries its index, so the text on screen tells which step was reported last.
class PlainStep : public BaseDependencyAction {
 public:
  explicit PlainStep(int index) : index_(index) {}
  std::string GetDescription() override { return "step " + std::to_string(index_); }

 private:
  int index_;
};

}  // namespace LoadingScreenSteps

namespace {

// With 20 steps each completed one is worth 5%, which gives the round figures below: 5 done is
// 25%, 6 is 30%, 7 is 35%.
constexpr int kSteps = 20;

// An executor whose test says which step starts and completes and how the
// run ends; it counts the frames that drive it.
class ScriptedExecutor : public IDependencyExecutor {
 public:
  // The bootstrap step goes in first and the loop starts at 1, so a step's position in steps_
  // equals the number in its description.
  ScriptedExecutor() {
    AddDependency(std::make_unique<LoadingScreenSteps::BootstrapDependencyAction>());
    for (int i = 1; i < kSteps; ++i) AddDependency(std::make_unique<LoadingScreenSteps::PlainStep>(i));
  }

  // Takes ownership of the step and gives it a raw pointer back to this executor. TasksRequested
  // follows the list's size, so it is already 20 when the first progress report goes out.
  void AddDependency(std::unique_ptr<BaseDependencyAction> step) override {
    step->Executor = this;
    steps_.push_back(std::move(step));
    results_.TasksRequested = static_cast<std::int32_t>(steps_.size());
  }
  // Runs no step: it keeps the callback for Start and returns a task that stays pending until
  // Succeed or Fail sets the promise.
  Engine::Task<DependencyExecutionResults> Execute(ProgressCallback progressCallback) override {
    callback_ = std::move(progressCallback);
    return promise_.GetTask();
  }
  // The recorded pointers stay valid while the executor lives, because steps_ holds each step by
  // unique_ptr and growing the vector does not move the steps themselves.
  void OnCompleted(BaseDependencyAction& step) override { results_.SuccessfulActions.push_back(&step); }
  // A single step's failure is dropped here; a test ends a run as failed through Fail instead.
  void OnFailed(BaseDependencyAction& /*step*/, const std::string& /*message*/, const std::string& /*headerKey*/,
                const std::string& /*bodyKey*/, PanicSolution /*solution*/) override {}
  void Update() override { ++Updates; }

  // Reports the step with the results as they stand, without marking it completed. Execute must
  // have stored the callback first, and the index is not checked.
  void Start(int index) { callback_(*steps_[index], results_); }
  // Adds to the successful steps but does not call the callback, so the screen is told of the new
  // count by the next Start.
  void Complete(int index) { OnCompleted(*steps_[index]); }
  // Takes seconds and stores milliseconds: 2.75 becomes 2750. ExecutionSucceeded keeps its
  // default, since Fail is what changes it.
  void Succeed(double seconds) {
    results_.TotalTime = Common::TimeSpan::FromMilliseconds(seconds * 1000);
    promise_.SetResult(results_);
  }
  // Header, body and message are three different texts, so a test can see which of them ends up in
  // which place of the panic call.
  void Fail(PanicSolution solution) {
    results_.ExecutionSucceeded = false;
    results_.FailureHeader = "load step failed";
    results_.FailureBody = "An error occurred while loading, please try again";
    results_.FailureMessage = "Engine init timed out";
    results_.FailurePanicSolution = solution;
    promise_.SetResult(results_);
  }

  int Updates = 0;

 private:
  std::vector<std::unique_ptr<BaseDependencyAction>> steps_;
  DependencyExecutionResults results_;
  ProgressCallback callback_;
  Engine::Promise<DependencyExecutionResults> promise_;
};

class MainLoadingScreenTest : public ::testing::Test {
 protected:
  // The culture is set before the screen exists, so percentages start out in en-US form whatever
  // the machine uses. One fake shell serves as game, build and trace, which puts their calls into
  // a single ordered list.
  MainLoadingScreenTest() {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    node = &Testing::Instantiate("UI/Loading/MainLoadingScreen", *bed.Bindings.UI.SystemCanvas);
    screen = node->GetComponent<MainLoadingScreen>();
    screen->MainGame = &shell;
    screen->Build = &shell;
    screen->Trace = &shell;
    // Hands the screen the same executor the test holds, so the test can script the run that the
    // screen is waiting for.
    screen->MakeStartupExecutor = [this] { return executor; };
  }
  // Both setters are static and their effect would outlive the fixture; without the reset the next
  // test would inherit this account and culture.
  ~MainLoadingScreenTest() override {
    GameState::SetGameAccount(std::nullopt);
    Common::CultureInfo::ResetCurrentCulture();
  }

  std::string TextOf(const std::string& child) const {
    return bed.Harness.Find("UI/SystemCanvas/MainLoadingScreen/" + child).Text();
  }
  float Alpha() const { return node->GetComponent<Engine::CanvasGroup>()->alpha; }

  UiTestBed bed;
  FakeBootShell shell;
  std::shared_ptr<ScriptedExecutor> executor = std::make_shared<ScriptedExecutor>();
  // Neither pointer is owned: both lead into the tree instantiated under the bed's system canvas.
  Engine::Node* node = nullptr;
  MainLoadingScreen* screen = nullptr;
};

TEST_F(MainLoadingScreenTest, EachStartedStepShowsTheCompletedShareAndItsDescription) {
  Engine::Task<bool> load = screen->BeginLoad(false);
  bed.Harness.Frame(3);
  // Three frames give three updates: the screen drives its executor once per frame while the run
  // is pending.
  EXPECT_EQ(executor->Updates, 3);

  // Nothing has completed yet, so starting step 0 shows 0 of 20.
  executor->Start(0);
  EXPECT_EQ(TextOf("LoadingBarContainer/CurrentTask"), "step 0");
  EXPECT_EQ(TextOf("LoadingBarContainer/Percent"), "0%");
  // Before the bootstrap step has completed the template's text stays.
  EXPECT_EQ(TextOf("LoadingBarContainer/LoadingText"), "Loading...");

  // Completes steps 0 to 4, the bootstrap step among them. The start of step 5 then reports 5 of
  // 20, a fill of 0.25.
  for (int i = 0; i < 5; ++i) executor->Complete(i);
  executor->Start(5);
  EXPECT_FLOAT_EQ(screen->LoadingBar->FillAmount(), 0.25F);
  EXPECT_EQ(TextOf("LoadingBarContainer/Percent"), "25%");
  EXPECT_EQ(TextOf("LoadingBarContainer/CurrentTask"), "step 5");
  // The expected text is the localization key itself, as this test registers no phrase for it.
  EXPECT_EQ(TextOf("LoadingBarContainer/LoadingText"), "loading_text_ellipsis");

  // Localized once: a later start leaves whatever the line shows.
  screen->LoadingText->SetText("changed since");
  // Six of 20 completed gives 30%, which proves the report was handled even though the loading
  // line kept its text.
  executor->Complete(5);
  executor->Start(6);
  EXPECT_EQ(TextOf("LoadingBarContainer/LoadingText"), "changed since");
  EXPECT_EQ(TextOf("LoadingBarContainer/Percent"), "30%");

  // The start-up culture's percent sign, not a fixed one.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo::CurrentCulture().WithPercentSymbol("\xD9\xAA"));
  // Seven of 20 is 35%. The culture changed in the middle of the run, so the sign must be looked
  // up at each report and not kept from the start.
  executor->Complete(6);
  executor->Start(7);
  EXPECT_EQ(TextOf("LoadingBarContainer/Percent"), "35\xD9\xAA");
  EXPECT_FALSE(load.IsCompleted());
}

TEST_F(MainLoadingScreenTest, ASuccessfulRunFadesOutInOneSecondAndStopsItsPerFrameWork) {
  Engine::Task<bool> load = screen->BeginLoad(false);
  bed.Harness.Frame();
  // A fractional time tells the two reports apart: the trace line has the full 2750 ms, while the
  // statistic holds whole seconds cut down to 2, where rounding would give 3.
  executor->Succeed(2.75);
  // No frame passes between Succeed and this check, so the load's result does not wait for the
  // fade.
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_TRUE(load.Result());
  EXPECT_EQ(shell.Calls, std::vector<std::string>{"Trace Load sequence completed in 2750ms"});
  ASSERT_EQ(bed.Stats.Counts.size(), 1U);
  EXPECT_EQ(bed.Stats.Counts[0].Action, StatsAction::load_complete);
  EXPECT_EQ(bed.Stats.Counts[0].Properties.at(StatsProp::load_time), StatsValue(2));

  // Halfway through the one-second fade. The wide bounds check that it is under way without fixing
  // its curve or the exact frame.
  bed.Harness.Advance(0.5);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_GT(Alpha(), 0.2F);
  EXPECT_LT(Alpha(), 0.8F);
  // Now 1.1 s in total, just past the fade: the node is inactive and the screen has let go of its
  // executor.
  bed.Harness.Advance(0.6);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(screen->Executor(), nullptr);
  // The fixture's shared_ptr keeps the executor alive after the screen drops it, so the counter
  // can still be read to show that five more frames add nothing.
  const int updates = executor->Updates;
  bed.Harness.Frame(5);
  EXPECT_EQ(executor->Updates, updates);
}

TEST_F(MainLoadingScreenTest, AFailedRunPanicsWithExactlyItsFailureAndStaysUp) {
  Engine::Task<bool> load = screen->BeginLoad(false);
  bed.Harness.Frame();
  executor->Fail(PanicSolution::Restart);
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_FALSE(load.Result());
  ASSERT_EQ(shell.Calls.size(), 2U);
  // The panic is the second recorded call. The fake joins its arguments with bars, so one
  // comparison covers header, body, message and solution and their order.
  EXPECT_EQ(shell.Calls[1],
            "Panic load step failed|An error occurred while loading, please try again|Engine init timed out|Restart");
  // Two seconds is twice the fade of a successful run, so a fade started by mistake would have
  // finished by now.
  bed.Harness.Advance(2);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(MainLoadingScreenTest, TheVersionLabelGainsTheAccountOnceItIsKnown) {
  struct Case {
    const char* name;
    std::optional<std::string> version;
    std::optional<std::int64_t> account;
    const char* shown;
  };
  // The first row has an account but no version and must stay empty, so the account is not shown
  // alone. The last account number exceeds 32 bits and would come out changed if it were narrowed
  // on the way to the label.
  const Case cases[] = {
      {"no environment yet", std::nullopt, 42, ""},
      {"no account yet", "1.4.007", std::nullopt, "1.4.007"},
      {"identified", "1.4.007", 987654321012, "1.4.007 - 987654321012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shell.Version = c.version;
    // The cases share one screen, so a row without an account has to clear the one left by the row
    // before.
    GameState::SetGameAccount(c.account ? std::optional(GameAccount{.GameAccountId = *c.account}) : std::nullopt);
    bed.Harness.Frame();
    EXPECT_EQ(TextOf("Version"), c.shown);
  }
}

TEST_F(MainLoadingScreenTest, AFakeLoadShowsTheAdLineUntilEndFakeLoadEndsItLikeARealLoad) {
  Common::FakeLocalizer localizer;
  // The phrase is registered before the load begins, so the ad line can find it when it is shown.
  localizer.SetPhrase(game::System, "loading_ad_notice", "Une publicité va s'ouvrir");
  Engine::Task<bool> load = screen->BeginLoad(true);
  bed.Harness.Frame();
  EXPECT_TRUE(bed.Harness.Find("UI/SystemCanvas/MainLoadingScreen/AdLoadingText").Visible());
  EXPECT_EQ(TextOf("AdLoadingText"), "Une publicité va s'ouvrir") << "in the player's language";
  // No executor result is scripted here; three seconds without one show that a fake load does not
  // end by itself in that time.
  bed.Harness.Advance(3);
  EXPECT_FALSE(load.IsCompleted());
  EXPECT_TRUE(node->ActiveSelf());

  // The delay is in milliseconds: after 0.1 s the 200 ms are not over, after 0.3 s in total they
  // are.
  Engine::Task<void> ending = screen->EndFakeLoad(200);
  bed.Harness.Advance(0.1);
  EXPECT_FALSE(load.IsCompleted());
  bed.Harness.Advance(0.2);
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_TRUE(load.Result());
  EXPECT_EQ(bed.Stats.Counts.size(), 1U);
  EXPECT_EQ(shell.Calls.size(), 1U);  // the trace line, no panic
  // Passes the one-second fade, as after a real run.
  bed.Harness.Advance(1.1);
  EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(MainLoadingScreenTest, EndFakeLoadDuringARealRunDoesNothing) {
  Engine::Task<bool> load = screen->BeginLoad(false);
  // With a delay of 0 a fake load would be long over after the second below, so the pending task
  // shows that the call left the real run alone.
  Engine::Task<void> ending = screen->EndFakeLoad(0);
  bed.Harness.Advance(1);
  EXPECT_FALSE(load.IsCompleted());
  EXPECT_TRUE(bed.Stats.Counts.empty());
  EXPECT_FALSE(bed.Harness.Find("UI/SystemCanvas/MainLoadingScreen/AdLoadingText").Visible());
}

TEST_F(MainLoadingScreenTest, TheLongOperationPanelAnswersAfterHalfASecondEitherWay) {
  Engine::Task<bool> shown = screen->DisplayLongOperation("Saving", "Please wait");
  EXPECT_EQ(TextOf("LongOperation/Title"), "Saving");
  EXPECT_EQ(TextOf("LongOperation/Body"), "Please wait");
  // At 0.3 s the fade is complete but the half second is not, which separates the panel being
  // visible from the task being answered.
  bed.Harness.Advance(0.3);
  EXPECT_FLOAT_EQ(screen->LongOperationCanvasGroup->alpha, 1);  // faded in after 0.25 s
  EXPECT_FALSE(shown.IsCompleted());
  // Brings the total to 0.55 s, just past the half second.
  bed.Harness.Advance(0.25);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());

  Engine::Task<bool> hidden = screen->HideLongOperation();
  bed.Harness.Advance(0.3);
  EXPECT_FALSE(hidden.IsCompleted());
  // While hiding, the node must stay active until the task completes; at 0.3 s the panel is still
  // there, at 0.55 s it is gone.
  EXPECT_TRUE(screen->LongOperationCanvasGroup->GetNode().ActiveSelf());
  bed.Harness.Advance(0.25);
  ASSERT_TRUE(hidden.IsCompleted());
  EXPECT_FALSE(screen->LongOperationCanvasGroup->GetNode().ActiveSelf());
}

TEST_F(MainLoadingScreenTest, TheBackdropMovesByItsSpeedEveryFrame) {
  auto* scroller = node->Find("Backdrop")->GetComponent<LoadingScreenBackdropImageScroller>();
  scroller->XSpeed = 0.5F;
  scroller->YSpeed = -0.25F;
  bed.Harness.Frame();
  // Taken after a first frame, so the starting offset does not matter. Four more frames add 4 *
  // 0.5 = 2 to x and 4 * -0.25 = -1 to y, and the width must not change.
  const Engine::Rect before = scroller->Image->uvRect;
  bed.Harness.Frame(4);
  EXPECT_FLOAT_EQ(scroller->Image->uvRect.x, before.x + 2);
  EXPECT_FLOAT_EQ(scroller->Image->uvRect.y, before.y - 1);
  EXPECT_FLOAT_EQ(scroller->Image->uvRect.width, before.width);
}

}  // namespace
}  // namespace Vevidu::Game
