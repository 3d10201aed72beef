/*
 * Drives screens through a small test scene and checks how they move, which hooks run, where back
 * leads and how they share the bottom edge with the ad bar. The fixture registers the templates,
 * loads the scene and offers helpers that show a screen and wait for it. Tests that look at a move
 * half-way keep the task from BeginShowScreenAsync and step frames themselves. Positions follow
 * from a scene canvas 1080 wide.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/core/IAdBanner.h"
#include "ui/scenes/BaseScene.h"
#include "ui/scenes/ScreenView.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

using Transition = ScreenView::TransitionType;

// Shared by all probe screens, so it records the order of hooks across screens; the fixture clears
// it before each test.
std::vector<std::string> gHooks;

// A screen that notes its hooks and holds one set of subscriptions at most
// when the base unsubscribes before every subscribe.
class ProbeScreen : public ScreenView {
  ENGINE_COMPONENT(ProbeScreen)
 public:
  // The base call reaches the Unsubscribe below and resets the count to 0, so the count ends at 1
  // however often this runs. Without that reset, Setup followed by OnShowing would leave 2.
  void Subscribe() override {
    ScreenView::Subscribe();
    ++subscriptions;
  }
  void Unsubscribe() override { subscriptions = 0; }
  Engine::Task<void> Setup(std::any args) override {
    gHooks.push_back(Id() + " Setup");
    return ScreenView::Setup(std::move(args));
  }
  void OnShowing(bool back) override {
    gHooks.push_back(Id() + " OnShowing");
    ScreenView::OnShowing(back);
  }
  void OnShown(bool back) override {
    gHooks.push_back(Id() + " OnShown");
    ScreenView::OnShown(back);
  }

  int subscriptions = 0;
};

// A screen that lays itself out around the ad bar, as the lobby does.
class OwnLayoutScreen : public ScreenView {
  ENGINE_COMPONENT(OwnLayoutScreen)
 protected:
  bool KeepsClearOfTheAdBarItself() const override { return true; }
};

// A screen that does not fit above a banner, so holds the bar down while it shows.
class HeldDownScreen : public ScreenView {
  ENGINE_COMPONENT(HeldDownScreen)
 protected:
  bool HoldsTheAdBarDown() const override { return true; }
};

// The bar as the UI sees it, on screen or not as the test says.
struct FakeAdBar final : IAdBanner {
  // Visibility and suppression are kept apart, so a test can see the request to stand down without
  // the bar acting on it.
  bool IsVisible() const override { return shown; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool shown = false;
  bool suppressed = false;
};

class NavScene : public BaseScene {
  ENGINE_COMPONENT(NavScene)
};

// Holds the good screens and two that cannot load: "Ghost" has neither a view nor a path, and
// "Broken" has a path with no template behind it.
void BuildNavScene(Engine::NodeBuilder& root) {
  root.Stretch();
  auto& scene = root.Add<NavScene>();
  for (const char* id : {"A", "B", "C", "DuelJourney"}) scene.screenViews.push_back({id, {}, "Test/Screens/Probe", {}});
  scene.screenViews.push_back({"Own", {}, "Test/Screens/Own", {}});
  scene.screenViews.push_back({"HeldDown", {}, "Test/Screens/HeldDown", {}});
  scene.screenViews.push_back({"Ghost", {}, "", {}});
  scene.screenViews.push_back({"Broken", {}, "Test/Screens/Nowhere", {}});
  scene.ClickCatch = &root.Child("ClickCatch").Stretch().Image(Engine::Color::Clear()).Touchable(true).GetNode();
}

class ScreenNavigationTest : public ::testing::Test {
 protected:
  // The templates are registered before the load, which looks the scene up by its path. The bed is
  // a member, so it is already built when this body runs.
  ScreenNavigationTest() {
    gHooks.clear();
    auto& registry = Engine::TemplateRegistry::Main();
    registry.Register("Test/Screens/Probe", [](Engine::NodeBuilder& root) { root.Stretch().Add<ProbeScreen>(); });
    registry.Register("Test/Screens/Own", [](Engine::NodeBuilder& root) { root.Stretch().Add<OwnLayoutScreen>(); });
    registry.Register("Test/Screens/HeldDown", [](Engine::NodeBuilder& root) { root.Stretch().Add<HeldDownScreen>(); });
    registry.Register("SceneElements/NavScene/NavScene", BuildNavScene);
    scene = bed.Harness.Await(bed.UI.LoadScene("NavScene", nullptr, false));
  }
  // The body runs before the members are destroyed, so the bed is still whole here.
  ~ScreenNavigationTest() override { bed.UI.CancelSceneLoads(); }

  // Returns only once the move is over. The cast gives null for a screen that is not a
  // ProbeScreen, so tests of the other kinds await the scene directly and keep the ScreenView.
  ProbeScreen* Show(const std::string& id, const std::string& overrideBack = "") {
    auto* shown = bed.Harness.Await(scene->BeginShowScreenAsync(id, {}, false, false, Transition::Swipe, overrideBack));
    return dynamic_cast<ProbeScreen*>(shown);
  }
  // Loads the screen if need be, without showing it.
  ProbeScreen* Screen(const std::string& id) {
    return dynamic_cast<ProbeScreen*>(bed.Harness.Await(scene->GetScreenView(id)));
  }
  static float X(const ScreenView* screen) { return screen->GetNode().Rect().AnchoredPosition().x; }
  // Runs 0.4 s, just past the 0.3 s of a transition, for moves whose task the test does not hold.
  void Settle() { bed.Harness.Advance(ScreenView::TransitionDuration + 0.1); }

  UiTestBed bed;
  BaseScene* scene = nullptr;
};

// Follows one slide from its start, through the middle, to its end. B goes from 1080 to 0 while A
// goes from 0 to -1080.
TEST_F(ScreenNavigationTest, AForwardSwipeBringsTheNewScreenFromTheRightAndSendsTheOldOneLeft) {
  ASSERT_FLOAT_EQ(bed.Bindings.UI.SceneCanvas->Rect().Size().x, 1080);
  ProbeScreen* a = Show("A");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(X(a), 0);
  ProbeScreen* b = Screen("B");
  EXPECT_FALSE(b->IsActive()) << "a loaded screen is parked hidden";
  // The show runs up to its first wait inside this call, so the start positions and the blocked
  // input can be checked before a frame passes.
  Engine::Task<ScreenView*> move = scene->BeginShowScreenAsync("B", {}, false, false, Transition::Swipe, "");
  EXPECT_FLOAT_EQ(X(b), 1080);
  EXPECT_FLOAT_EQ(X(a), 0);
  EXPECT_FALSE(scene->InputEnabled());
  EXPECT_FALSE(b->CanvasGroup().interactable);
  // Three frames are well short of 0.3 s, so both screens must be strictly between their end
  // points.
  bed.Harness.Frame(3);
  EXPECT_GT(X(b), 0);
  EXPECT_LT(X(b), 1080);
  EXPECT_LT(X(a), 0);
  EXPECT_GT(X(a), -1080);
  EXPECT_EQ(bed.Harness.Await(move), b);
  EXPECT_FLOAT_EQ(X(b), 0);
  EXPECT_FLOAT_EQ(X(a), -1080);
  EXPECT_FALSE(a->IsActive());
  EXPECT_TRUE(b->IsActive());
  EXPECT_TRUE(b->CanvasGroup().interactable);
  EXPECT_TRUE(scene->InputEnabled());
  // A forward show records the screen it came from, which is where Back leads.
  EXPECT_EQ(b->FromView(), a);
}

// While the ad bar's banner shows along the bottom a screen stands on it, and on the bottom edge once it goes; a
// screen that keeps clear of the bar itself keeps its whole rectangle.
TEST_F(ScreenNavigationTest, AScreenStandsOnTheAdBarsBannerWhileOneShows) {
  // The bar lives on the test's stack and is handed over as a pointer, so the test takes it back
  // with SetMainAdBanner(nullptr) before it ends.
  FakeAdBar bar;
  bar.shown = true;
  bed.UI.SetMainAdBanner(&bar);
  ProbeScreen* a = Show("A");
  ASSERT_NE(a, nullptr);
  bed.Harness.Advance(0.5);
  // Only the lower edge moves up, by the AdBarSpace that Init gives the inset.
  EXPECT_FLOAT_EQ(a->GetNode().Rect().OffsetMin().y, AdBarSpace);
  EXPECT_FLOAT_EQ(a->GetNode().Rect().OffsetMax().y, 0) << "its top stays";
  bar.shown = false;
  bed.Harness.Frame();
  EXPECT_FLOAT_EQ(a->GetNode().Rect().OffsetMin().y, 0);

  bar.shown = true;
  auto* own = bed.Harness.Await(scene->BeginShowScreenAsync("Own", {}, true, false, Transition::Swipe, ""));
  ASSERT_NE(own, nullptr);
  bed.Harness.Advance(0.5);
  // OwnLayoutScreen gets no inset from Init, so its lower edge stays at 0 although the bar shows.
  EXPECT_FLOAT_EQ(own->GetNode().Rect().OffsetMin().y, 0);
  bed.UI.SetMainAdBanner(nullptr);
}

// A screen that does not fit above a banner holds the bar down while it shows, keeping its whole rectangle, and
// lets it up again once it leaves.
TEST_F(ScreenNavigationTest, AScreenThatDoesNotFitAboveABannerHoldsTheBarDownWhileItShows) {
  FakeAdBar bar;
  bar.shown = true;
  bed.UI.SetMainAdBanner(&bar);
  ASSERT_NE(Show("A"), nullptr);
  Settle();
  // An ordinary screen makes room for the bar and never asks it to stand down.
  EXPECT_FALSE(bar.suppressed);
  auto* held = bed.Harness.Await(scene->BeginShowScreenAsync("HeldDown", {}, false, false, Transition::Swipe, ""));
  ASSERT_NE(held, nullptr);
  Settle();
  EXPECT_TRUE(bar.suppressed);
  // No inset either: with the bar held down there is nothing to stand on.
  EXPECT_FLOAT_EQ(held->GetNode().Rect().OffsetMin().y, 0);
  ASSERT_NE(bed.Harness.Await(scene->BeginShowScreenAsync("A", {}, false, true, Transition::Swipe, "")), nullptr);
  Settle();
  EXPECT_FALSE(bar.suppressed) << "the bar is up again once the screen leaves";
  bed.UI.SetMainAdBanner(nullptr);
}

// Back sends the leaving screen to the right, from 0 to 1080, and brings the earlier one in from
// the left, from -1080 to 0.
TEST_F(ScreenNavigationTest, BackReversesTheDirections) {
  ProbeScreen* a = Show("A");
  ProbeScreen* b = Show("B");
  b->Back();
  // Checked before any frame runs: the move has begun, but neither screen has left its starting
  // place.
  EXPECT_FLOAT_EQ(X(a), -1080);
  EXPECT_FLOAT_EQ(X(b), 0);
  bed.Harness.Frame(3);
  EXPECT_GT(X(a), -1080);
  EXPECT_LT(X(a), 0);
  EXPECT_GT(X(b), 0);
  Settle();
  EXPECT_FLOAT_EQ(X(a), 0);
  EXPECT_FLOAT_EQ(X(b), 1080);
  EXPECT_TRUE(a->IsActive());
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(scene->InputEnabled());
}

// Going back shows the target with its back flag set, which keeps the link it already had. If the
// return overwrote B's link, the second Back would not reach A.
TEST_F(ScreenNavigationTest, BackTwiceFromCReturnsThroughBToAWithBsLinkUnchanged) {
  ProbeScreen* a = Show("A");
  ProbeScreen* b = Show("B");
  ProbeScreen* c = Show("C");
  EXPECT_EQ(c->FromView(), b);
  c->Back();
  Settle();
  EXPECT_EQ(scene->GetActiveScreenView(), b);
  EXPECT_EQ(b->FromView(), a) << "the return from C leaves B's link alone";
  b->Back();
  Settle();
  EXPECT_EQ(scene->GetActiveScreenView(), a);
}

// ShowScreen and Back look at the scene's input flag, which is off during a move;
// BeginShowScreenAsync does not. The first half proves the drop, the second the exception.
TEST_F(ScreenNavigationTest, ShowScreenAndBackAreIgnoredDuringATransitionButTheAsyncShowIsNot) {
  ProbeScreen* a = Show("A");
  scene->ShowScreen("B");
  ProbeScreen* b = Screen("B");
  ASSERT_FALSE(scene->InputEnabled());
  scene->ShowScreen("C");
  // All three requests come while B is still sliding in. If one were kept and run later, B would
  // not be the active screen after the wait.
  b->Back();
  b->ShowScreen("C");
  Settle();
  EXPECT_EQ(scene->GetActiveScreenView(), b);
  EXPECT_FALSE(a->IsActive());

  scene->ShowScreen("C");
  ASSERT_FALSE(scene->InputEnabled());
  Engine::Task<ScreenView*> forced = scene->BeginShowScreenAsync("A", {}, false, false, Transition::Swipe, "");
  Settle();
  EXPECT_TRUE(forced.IsCompletedSuccessfully());
  EXPECT_TRUE(a->IsActive()) << "the async show proceeds during a transition";
}

// An override replaces the back target unless the screen came from "DuelJourney". Asked to go back
// to A, B links to DuelJourney in the first case, but to A when it came from C or from no screen.
TEST_F(ScreenNavigationTest, TheDuelJourneyScreenStaysTheBackTargetOverAnOverride) {
  struct Case {
    const char* from;  // empty: no screen shown before
    const char* expectedBack;
  };
  for (const Case& c : {Case{"DuelJourney", "DuelJourney"}, Case{"C", "A"}, Case{"", "A"}}) {
    // An empty name starts the case with no screen shown, so B has no predecessor and only the
    // override can give it a link.
    if (*c.from != 0) Show(c.from);
    ProbeScreen* b = Show("B", "A");
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->FromView(), nullptr) << c.from;
    EXPECT_EQ(b->FromView()->Id(), c.expectedBack) << "from " << c.from;
    // Park everything for the next case.
    for (const char* id : {"A", "B", "C", "DuelJourney"})
      bed.Harness.Await(Screen(id)->Hide(false, true, Transition::Swipe));
  }
}

// A show subscribes twice, once in Setup and once in OnShowing, yet one set must remain.
TEST_F(ScreenNavigationTest, SetupAndOnShowingLeaveOneSetOfSubscriptions) {
  ProbeScreen* a = Show("A");
  EXPECT_EQ(a->subscriptions, 1);
  ProbeScreen* b = Show("B");
  EXPECT_EQ(b->subscriptions, 1);
  EXPECT_EQ(a->subscriptions, 0) << "hiding unsubscribes";
}

// Showing the screen that is already up is complete when the call returns, with no frames run and
// no slide. The hooks still run, so new arguments reach Setup.
TEST_F(ScreenNavigationTest, ShowingTheActiveScreenAgainRerunsItsHooksWithoutMoving) {
  ProbeScreen* a = Show("A");
  gHooks.clear();
  Engine::Task<ScreenView*> again = scene->BeginShowScreenAsync("A", {}, false, false, Transition::Swipe, "");
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_TRUE(scene->InputEnabled());
  EXPECT_FLOAT_EQ(X(a), 0);
  EXPECT_EQ(gHooks, (std::vector<std::string>{"A Setup", "A OnShowing", "A OnShown"}));
  EXPECT_EQ(a->subscriptions, 1);
}

// Covers an unknown id, an entry with nothing to load and a path without a template. Each must log
// its own message, give null and leave A showing.
TEST_F(ScreenNavigationTest, ScreensThatCannotBeResolvedLogAndLeaveTheCurrentScreen) {
  ProbeScreen* a = Show("A");
  Engine::TestLogSink logs;
  struct Case {
    const char* id;
    const char* error;
  };
  for (const Case& c :
       {Case{"Nope", "NavScene no screen with id Nope"}, Case{"Ghost", "NavScene missing Screen View or Asset Path"},
        Case{"Broken", "NavScene failed to load ScreenView at path Test/Screens/Nowhere"}}) {
    // Cleared for each case, so a message from an earlier one cannot satisfy the check.
    logs.Clear();
    EXPECT_EQ(Show(c.id), nullptr) << c.id;
    EXPECT_FALSE(logs.Matching(c.error).empty()) << c.id;
    EXPECT_EQ(scene->GetActiveScreenView(), a) << c.id;
  }
}

TEST_F(ScreenNavigationTest, ALazyScreenIsCreatedOnceAndReused) {
  ProbeScreen* first = Screen("A");
  ProbeScreen* second = Screen("A");
  EXPECT_EQ(first, second);
  // The loaded screen is still hidden, so the search has to count inactive nodes; a second
  // instance would make the size 2.
  EXPECT_EQ(scene->GetNode().GetComponentsInChildren<ProbeScreen>(true).size(), 1U);
}

// A fade moves nothing sideways: the new screen is placed at x 0 at once and only the alphas
// change, in opposite directions.
TEST_F(ScreenNavigationTest, AFadeShowsAtCentreAndAFadeHideDeactivates) {
  ProbeScreen* a = Show("A");
  ProbeScreen* b = Screen("B");
  Engine::Task<ScreenView*> fade = scene->BeginShowScreenAsync("B", {}, false, false, Transition::Fade, "");
  EXPECT_FLOAT_EQ(X(b), 0);
  EXPECT_FLOAT_EQ(b->CanvasGroup().alpha, 0);
  bed.Harness.Frame(3);
  EXPECT_GT(b->CanvasGroup().alpha, 0);
  EXPECT_LT(a->CanvasGroup().alpha, 1);
  bed.Harness.Await(fade);
  EXPECT_FLOAT_EQ(b->CanvasGroup().alpha, 1);
  EXPECT_FLOAT_EQ(a->CanvasGroup().alpha, 0);
  EXPECT_FALSE(a->IsActive());
}

// With input off the key is still reported as taken, but A stays. With input on the same key
// starts a real move, and as A has no link it ends with no active screen.
TEST_F(ScreenNavigationTest, TheBackKeyIsAlwaysTakenAndGoingBackFromTheFirstScreenLeavesNone) {
  ProbeScreen* a = Show("A");
  scene->ToggleInput(false);
  EXPECT_TRUE(a->OnEscapePressed()) << "taken even while the back request is dropped";
  Settle();
  EXPECT_TRUE(a->IsActive());
  scene->ToggleInput(true);
  EXPECT_TRUE(a->OnEscapePressed());
  Settle();
  EXPECT_EQ(scene->GetActiveScreenView(), nullptr);
  EXPECT_TRUE(scene->InputEnabled());
}

}  // namespace
}  // namespace Vevidu::Game
