#include "ui/loading/BusyOverlayHold.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "game/templates/content_localization.pb.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

constexpr const char* kOverlay = LoadingScreen::DefaultAsset;

// An owner of the shape of a dialog: its flow shows the overlay, waits for a
// reply, hides it, and then waits once more (an animation, a follow-up dialog).
class Waiter {
 public:
  Engine::FlowScope& Flows() { return flows_; }

  Engine::Task<void> ShowWaitHide(std::string title, Engine::Task<void> reply, Engine::Task<void> after) {
    BusyOverlayHold overlay;
    co_await overlay.Display(std::move(title), 0, 0, kOverlay);
    co_await reply;
    co_await overlay.Hide();
    co_await after;
  }

 private:
  Engine::FlowScope flows_;
};

class BusyOverlayHoldTest : public ::testing::Test {
 protected:
  BusyOverlayHoldTest() { localizer_.SetPhrase(game::General, "loading_title_generic", "Loading"); }
  ~BusyOverlayHoldTest() override { LoadingScreen::HideImmediate(); }

  // Overlays on the system canvas that still stand over the interface.
  int StandingOverlays() {
    bed_.Harness.Frame();
    int standing = 0;
    for (LoadingScreen* overlay : bed_.Bindings.UI.SystemCanvas->GetComponentsInChildren<LoadingScreen>(true))
      if (overlay->GetNode().ActiveInHierarchy()) ++standing;
    return standing;
  }

  Common::FakeLocalizer localizer_;
  UiTestBed bed_;
  Engine::Promise<void> reply_;
  Engine::Promise<void> after_;
};

TEST_F(BusyOverlayHoldTest, AnOwnerThatGoesAtAnyWaitBeforeTheHideTakesTheOverlayDownAtOnce) {
  struct Case {
    const char* name;
    double waitedSeconds;  // 0.1: still fading in; 1: waiting for the reply
  };
  for (const Case& c : {Case{"during the fade-in", 0.1}, Case{"waiting for the reply", 1}}) {
    SCOPED_TRACE(c.name);
    Engine::Promise<void> reply;
    auto owner = std::make_unique<Waiter>();
    auto flow = owner->ShowWaitHide("Working", reply.GetTask(), Engine::CompletedTask());
    bed_.Harness.Advance(c.waitedSeconds);
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    owner.reset();
    bed_.Harness.Advance(0.3);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
    EXPECT_EQ(StandingOverlays(), 0);
    reply.TrySetResult();
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  }
}

TEST_F(BusyOverlayHoldTest, TheFlowsOwnHideStillFadesAndAnOverlayPutUpAfterItIsLeftAlone) {
  auto owner = std::make_unique<Waiter>();
  auto flow = owner->ShowWaitHide("Working", reply_.GetTask(), after_.GetTask());
  bed_.Harness.Advance(0.5);
  const Engine::Ref<LoadingScreen> own(*LoadingScreen::Instance());
  reply_.TrySetResult();
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  bed_.Harness.Advance(0.1);
  EXPECT_TRUE(own && own->GetNode().ActiveSelf()) << "fading out, not cut";

  auto someoneElses = LoadingScreen::Display("Buying", 0, 0, kOverlay);
  LoadingScreen* later = LoadingScreen::Instance();
  ASSERT_NE(later, nullptr);
  owner.reset();
  bed_.Harness.Advance(0.3);
  EXPECT_EQ(LoadingScreen::Instance(), later) << "not this flow's overlay";
  EXPECT_FALSE(own);
}

TEST_F(BusyOverlayHoldTest, TwoHoldsShareTheOverlayUntilTheLastOneGoes) {
  Engine::Promise<void> secondReply;
  auto first = std::make_unique<Waiter>();
  auto second = std::make_unique<Waiter>();
  auto firstFlow = first->ShowWaitHide("Working", reply_.GetTask(), Engine::CompletedTask());
  auto secondFlow = second->ShowWaitHide("Buying", secondReply.GetTask(), Engine::CompletedTask());
  LoadingScreen* shared = LoadingScreen::Instance();
  ASSERT_NE(shared, nullptr);
  bed_.Harness.Advance(0.5);

  first.reset();
  bed_.Harness.Frame();
  EXPECT_EQ(LoadingScreen::Instance(), shared) << "the second flow still waits behind it";
  second.reset();
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  EXPECT_EQ(StandingOverlays(), 0);

  // Shared again, the first hide leaves it up for the flow that still waits under it; the last one takes it down.
  auto third = std::make_unique<Waiter>();
  auto fourth = std::make_unique<Waiter>();
  Engine::Promise<void> thirdReply;
  Engine::Promise<void> fourthReply;
  auto thirdFlow = third->ShowWaitHide("Working", thirdReply.GetTask(), after_.GetTask());
  auto fourthFlow = fourth->ShowWaitHide("Buying", fourthReply.GetTask(), Engine::CompletedTask());
  LoadingScreen* again = LoadingScreen::Instance();
  bed_.Harness.Advance(0.5);
  thirdReply.TrySetResult();
  bed_.Harness.Advance(0.5);
  EXPECT_EQ(LoadingScreen::Instance(), again) << "the fourth flow still waits under it";
  EXPECT_EQ(StandingOverlays(), 1);
  fourthReply.TrySetResult();
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  bed_.Harness.Advance(0.5);
  EXPECT_EQ(StandingOverlays(), 0);
}

// Holds that are not the overlay's: one that showed nothing (its load found everything at hand), and one that only
// retitled an overlay a plain display put up, whose caller takes it down. Neither hide takes down what stands.
TEST_F(BusyOverlayHoldTest, AHideLeavesAnOverlayTheHoldDidNotPutUp) {
  auto someoneElses = LoadingScreen::Display("Buying", 0, 0, kOverlay);
  LoadingScreen* standing = LoadingScreen::Instance();
  ASSERT_NE(standing, nullptr);
  {
    BusyOverlayHold showedNothing;
    auto hidden = showedNothing.Hide();
    showedNothing.HideImmediate();
  }
  auto retitler = std::make_unique<Waiter>();
  auto flow = retitler->ShowWaitHide("Working", reply_.GetTask(), after_.GetTask());
  bed_.Harness.Advance(0.5);
  reply_.TrySetResult();
  retitler.reset();
  bed_.Harness.Advance(0.5);
  EXPECT_EQ(LoadingScreen::Instance(), standing);
  EXPECT_EQ(StandingOverlays(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
