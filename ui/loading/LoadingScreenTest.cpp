/*
 * Drives the shared overlay, its ad-break variant and the spinner on a simulated clock that moves
 * only when a test advances it, so each check falls at a chosen moment before or after a fade,
 * delay or pause ends. The two fixtures set up the UI, localizer and, for ad breaks, a player with
 * a simulation that holds its answers. Because the overlay is process-wide, both fixtures close it
 * in their destructors. Tests that outlive an overlay watch it through a Ref, which turns false
 * once the object is destroyed, where a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "game/templates/content_localization.pb.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/RecordingSimulation.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/loading/AdBreakLoadingScreen.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingSpinner.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/FlyUpText.h"

namespace Vevidu::Game {
namespace {

using Engine::Node;

constexpr const char* kOverlay = LoadingScreen::DefaultAsset;

// The UI over a localizer that knows the generic title.
class LoadingScreenTest : public ::testing::Test {
 protected:
  LoadingScreenTest() { localizer_.SetPhrase(game::General, "loading_title_generic", "Loading"); }
  // An overlay left open would still be live in the next test. The destructor body runs before the
  // members are destroyed, so the canvas in bed_ still exists here.
  ~LoadingScreenTest() override { LoadingScreen::HideImmediate(); }

  // Finds overlays that are still fading out as well, which Instance no longer returns once
  // closing has begun.
  std::vector<LoadingScreen*> Overlays() const {
    return bed_.Bindings.UI.SystemCanvas->GetComponentsInChildren<LoadingScreen>(true);
  }
  static std::string Title(const LoadingScreen& overlay) { return overlay.LoadingScreenTitle->Text(); }
  static float Alpha(const LoadingScreen& overlay) { return overlay.LoadingScreenCanvasGroup->alpha; }

  Common::FakeLocalizer localizer_;
  UiTestBed bed_;
};

TEST_F(LoadingScreenTest, AnEmptyTitleShowsTheGenericOneAndTheFadeInEndsTheDisplay) {
  auto shown = LoadingScreen::Display("", 0, 0, kOverlay);
  ASSERT_NE(LoadingScreen::Instance(), nullptr);
  EXPECT_EQ(Title(*LoadingScreen::Instance()), "Loading");
  // The checks stand at 0.2 s and 0.3 s, either side of the 0.25 s fade.
  bed_.Harness.Advance(0.2);
  EXPECT_FALSE(shown.IsCompleted()) << "the fade-in takes 0.25 s";
  bed_.Harness.Advance(0.1);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_FLOAT_EQ(Alpha(*LoadingScreen::Instance()), 1);
  EXPECT_TRUE(LoadingScreen::Instance()->Displayed());
}

TEST_F(LoadingScreenTest, ASecondDisplayOnlyRetitlesAndOneHideClosesForEveryone) {
  auto first = LoadingScreen::Display("Creating the match", 0, 0, kOverlay);
  bed_.Harness.Advance(0.1);
  LoadingScreen* overlay = LoadingScreen::Instance();
  // The first display is 0.1 s into its fade here. The 5000 ms asked for by the second is ignored,
  // because a live overlay is only retitled.
  auto second = LoadingScreen::Display("Buying", 5000, 0, kOverlay);
  ASSERT_TRUE(second.IsCompleted()) << "no fade and no minimum wait for the second request";
  EXPECT_TRUE(second.Result());
  EXPECT_EQ(LoadingScreen::Instance(), overlay);
  EXPECT_EQ(Title(*overlay), "Buying");
  EXPECT_EQ(Overlays().size(), 1U);
  // The first caller's task must still finish normally after the second one changed the title.
  bed_.Harness.Await(first);

  auto hidden = LoadingScreen::Hide();
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "cleared as closing starts";
  EXPECT_TRUE(bed_.Harness.Await(hidden));
  EXPECT_TRUE(Overlays().empty());
  auto again = LoadingScreen::Hide();
  ASSERT_TRUE(again.IsCompleted()) << "nothing left to close";
  EXPECT_TRUE(again.Result());
}

TEST_F(LoadingScreenTest, AMinimumWaitHoldsTheDisplayPastTheFadeIn) {
  auto shown = LoadingScreen::Display("Wait", 1000, 0, kOverlay);
  // The checks at 0.95 s and 1.05 s show that the minimum wait runs alongside the fade. Added one
  // after the other, 1 s and 0.25 s would end at 1.25 s and the last check would fail.
  bed_.Harness.Advance(0.95);
  EXPECT_FALSE(shown.IsCompleted());
  EXPECT_FLOAT_EQ(Alpha(*LoadingScreen::Instance()), 1) << "faded in long ago";
  bed_.Harness.Advance(0.1);
  EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(LoadingScreenTest, AHideDuringTheShowDelayShowsNothing) {
  auto shown = LoadingScreen::Display("Never seen", 0, 500, kOverlay);
  LoadingScreen* overlay = LoadingScreen::Instance();
  ASSERT_NE(overlay, nullptr);
  const Engine::Ref<LoadingScreen> watched(*overlay);
  // Kept as a plain number because this overlay is soon destroyed. The second half compares it
  // with the dots of another overlay from the same asset, to show that their animation never
  // touched them.
  const float dotAlpha = overlay->Dots.front()->GetColor().a;
  bed_.Harness.Advance(0.1);
  auto hidden = LoadingScreen::Hide();
  // Hidden at 0.1 s, the overlay is gone after the 0.25 s fade-out, at about 0.35 s. The clock now
  // stands at 0.4 s, so the 0.5 s show delay has not run out yet.
  bed_.Harness.Advance(0.3);
  EXPECT_FALSE(watched) << "faded out and destroyed";
  EXPECT_TRUE(hidden.IsCompleted());
  // The overlay's own wait went with it, so the display's caller goes on at once.
  ASSERT_TRUE(shown.IsCompleted());
  // The caller gets true even though the show delay never ran to its end.
  EXPECT_TRUE(shown.Result());
  EXPECT_TRUE(Overlays().empty());

  // Caught before destruction: the title, the dots and the fade-in never started.
  auto delayed = LoadingScreen::Display("Never seen either", 0, 500, kOverlay);
  overlay = LoadingScreen::Instance();
  bed_.Harness.Advance(0.1);
  // The overlay counts as displayed from the start of its show delay, not from its end, so this
  // second call finishes at once and its title is dropped.
  auto pending = overlay->DisplayInstance("ignored", 0);
  EXPECT_TRUE(pending.IsCompleted()) << "already displayed";
  // Unlike the static HideImmediate, this leaves the object in place, so the raw pointer can still
  // be read below. The clock then passes the 0.5 s delay, which must not start anything on a
  // hidden overlay.
  overlay->HideInstanceImmediate();
  bed_.Harness.Advance(0.5);
  EXPECT_EQ(Title(*overlay), "");
  EXPECT_FLOAT_EQ(overlay->Dots.front()->GetColor().a, dotAlpha);
  EXPECT_TRUE(delayed.IsCompleted());
}

TEST_F(LoadingScreenTest, ADisplayDuringTheFadeOutBuildsANewOverlay) {
  bed_.Harness.Await(LoadingScreen::Display("Old", 0, 0, kOverlay));
  const Engine::Ref<LoadingScreen> old(*LoadingScreen::Instance());
  auto hidden = LoadingScreen::Hide();
  // At 0.1 s the old overlay is still in its 0.25 s fade-out but is no longer the live one, so the
  // display has to build another.
  bed_.Harness.Advance(0.1);
  auto shown = LoadingScreen::Display("New", 0, 0, kOverlay);
  LoadingScreen* fresh = LoadingScreen::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old.Get());
  EXPECT_EQ(Overlays().size(), 2U);
  EXPECT_EQ(Title(*old), "Old") << "the closing overlay is not retitled";
  bed_.Harness.Await(hidden);
  bed_.Harness.Await(shown);
  EXPECT_FALSE(old);
  // The end of the old overlay's closing must not clear the pointer that now belongs to the new
  // one.
  EXPECT_EQ(LoadingScreen::Instance(), fresh);
  EXPECT_FLOAT_EQ(Alpha(*fresh), 1);
  EXPECT_EQ(Title(*fresh), "New");
}

TEST_F(LoadingScreenTest, TheDotsPulseAQuarterSecondApart) {
  LoadingScreen::Display("Dots", 0, 0, kOverlay);
  LoadingScreen& overlay = *LoadingScreen::Instance();
  ASSERT_EQ(overlay.Dots.size(), 3U);
  auto alphas = [&overlay] {
    std::vector<float> seen;
    for (const auto& dot : overlay.Dots) seen.push_back(dot->GetColor().a);
    return seen;
  };
  // Starting the dots sets them to zero before any time passes, so a value above zero later means
  // that the dot's own pulse has begun.
  EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0}));
  struct Sample {
    double at;
    std::vector<bool> pulsing;
  };
  // With a stagger of 0.25 s the dots start at 0, 0.25 and 0.5 s, and each sample is taken 0.2 s
  // after one of these starts. At 0.7 s the first dot is already on its way down but still above
  // zero.
  const Sample samples[] = {{0.2, {true, false, false}}, {0.45, {true, true, false}}, {0.7, {true, true, true}}};
  double now = 0;
  for (const Sample& sample : samples) {
    // The sample times are absolute while Advance takes a step, so the steps are 0.2, 0.25 and
    // 0.25 s.
    bed_.Harness.Advance(sample.at - now);
    now = sample.at;
    const std::vector<float> seen = alphas();
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i] > 0, sample.pulsing[i]) << "dot " << i << " at " << sample.at << " s";
    }
  }
  bed_.Harness.Advance(0.3);
  EXPECT_LT(alphas()[0], 1) << "the first dot fades back after its 0.5 s rise";
}

TEST_F(LoadingScreenTest, AnOverlayThatCannotBeCreatedFaultsAndLeavesNothingLive) {
  Engine::TestLogSink logs;
  auto shown = LoadingScreen::Display("Missing", 0, 0, "SceneElements/NoSuchOverlay");
  bed_.Harness.Frame();
  EXPECT_TRUE(shown.IsFaulted());
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  // After the failed creation there is nothing live, so both ways of hiding must do nothing and
  // raise no error.
  EXPECT_TRUE(LoadingScreen::Hide().IsCompleted());
  LoadingScreen::HideImmediate();

  auto retry = LoadingScreen::Display("Back", 0, 0, kOverlay);
  EXPECT_NE(LoadingScreen::Instance(), nullptr) << "a later display tries again";
  bed_.Harness.Await(retry);
}

TEST_F(LoadingScreenTest, HideImmediateDestroysAtOnce) {
  bed_.Harness.Await(LoadingScreen::Display("Now", 0, 0, kOverlay));
  const Engine::Ref<LoadingScreen> overlay(*LoadingScreen::Instance());
  LoadingScreen::HideImmediate();
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  // The node is inactive and the flag cleared at once, but the object itself lives until the next
  // frame, which is why the Ref can still be followed here.
  EXPECT_FALSE(overlay->GetNode().ActiveSelf());
  EXPECT_FALSE(overlay->Displayed());
  bed_.Harness.Frame();
  EXPECT_FALSE(overlay);
}

TestContentPack PremiumPack() {
  TestContentPack pack;
  game::EntityTemplate& gems = pack.Add(KnownETs::PremiumCurrency, "e_Coins", {game::Resource});
  gems.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
  gems.mutable_components()->mutable_resource()->set_max_value(1'000'000);
  // This path must match the template that the fixture registers, or the icon could not be built
  // from it.
  gems.mutable_components()->mutable_asset()->mutable_icon()->set_path("Tests/GemIcon");
  return pack;
}

// The ad-break overlay over a player whose commands are held by the test.
class AdBreakLoadingScreenTest : public ::testing::Test {
 protected:
  AdBreakLoadingScreenTest() : player_(PremiumPack()) {
    // Fixes the number format, so that amounts compared as text do not depend on the machine's
    // culture. The destructor resets it for later tests.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Engine::TemplateRegistry::Main().Register(
        "Tests/GemIcon", [](Engine::NodeBuilder& root) { root.Image(Engine::Color(0.35F, 0.75F, 0.95F)); });
    // A sent command stays unanswered until the test sets a result on Answer, which lets it look
    // at the overlay while the grant is pending.
    simulation_.HoldAnswers = true;
    ServiceLocator::SetSimulationManager(&simulation_);
    localizer_.SetPhrase(game::General, "loading_title_generic", "Loading");
  }
  ~AdBreakLoadingScreenTest() override {
    LoadingScreen::HideImmediate();
    Common::CultureInfo::ResetCurrentCulture();
  }

  // Fly-ups are looked for on the dialog canvas, while the overlay sits on the system canvas.
  std::vector<FlyUpText*> FlyUps() const {
    return bed_.Bindings.UI.DialogCanvas->GetComponentsInChildren<FlyUpText>(true);
  }

  PlayerTestBed player_;
  UiTestBed bed_;
  Common::FakeLocalizer localizer_;
  RecordingSimulation simulation_;
};

TEST_F(AdBreakLoadingScreenTest, DisplayReturnsAfterTheFadeInAndTheShowTime) {
  auto shown = AdBreakLoadingScreen::Display();
  auto* overlay = dynamic_cast<AdBreakLoadingScreen*>(LoadingScreen::Instance());
  ASSERT_NE(overlay, nullptr);
  // The show time is read from the overlay, so the test follows its setting. The checks fall 0.1 s
  // before and 0.05 s after the sum of both times.
  const double expected = LoadingScreen::FadeSeconds + overlay->showSeconds;
  bed_.Harness.Advance(expected - 0.1);
  EXPECT_FALSE(shown.IsCompleted());
  bed_.Harness.Advance(0.15);
  EXPECT_TRUE(shown.IsCompleted());
  EXPECT_EQ(overlay->LoadingScreenTitle->Text(), "Loading") << "the default title";
}

TEST_F(AdBreakLoadingScreenTest, HideGrantsTwoGemsBeforeTheFadeOutAndFliesThemUpAfter) {
  bed_.Harness.Await(AdBreakLoadingScreen::Display());
  const Engine::Ref<LoadingScreen> overlay(*LoadingScreen::Instance());
  auto hidden = LoadingScreen::Hide();
  // No time has passed since Hide, so the command must have been sent within the call itself.
  ASSERT_EQ(simulation_.Commands.size(), 1U);
  const game::GrantResourceCommand& grant = simulation_.Commands[0].grant_resource();
  EXPECT_EQ(grant.resource_etid(), KnownETs::PremiumCurrency);
  EXPECT_EQ(grant.amount(), 2);
  EXPECT_EQ(grant.source(), "ad_break");
  EXPECT_EQ(grant.exchanged_et_name(), "");

  // Twice the length of the fade-out, so a fade that did not wait for the grant would be over by
  // now.
  bed_.Harness.Advance(0.5);
  ASSERT_TRUE(overlay);
  EXPECT_FLOAT_EQ(overlay->LoadingScreenCanvasGroup->alpha, 1) << "no fade before the grant's result";
  EXPECT_TRUE(FlyUps().empty());

  simulation_.Answer.SetResult(game::PlayerCommandResult());
  // The fade starts with the answer: 0.15 s later it is under way, and after another 0.15 s it has
  // passed its 0.25 s and the fly-up exists.
  bed_.Harness.Advance(0.15);
  ASSERT_TRUE(overlay);
  EXPECT_LT(overlay->LoadingScreenCanvasGroup->alpha, 1);
  EXPECT_TRUE(FlyUps().empty()) << "the fly-up waits for the fade-out";
  bed_.Harness.Advance(0.15);
  ASSERT_EQ(FlyUps().size(), 1U);
  EXPECT_EQ(FlyUps()[0]->CurrencyAmount->Text(), "2");
  EXPECT_FALSE(hidden.IsCompleted()) << "hide waits for the fly-up";
  EXPECT_TRUE(overlay) << "destroyed only when the hide ends";
  bed_.Harness.Await(hidden);
  EXPECT_FALSE(overlay);
  EXPECT_TRUE(FlyUps().empty());
}

TEST_F(AdBreakLoadingScreenTest, AGrantThatCannotRunStillLetsTheOverlayClose) {
  bed_.Harness.Await(AdBreakLoadingScreen::Display());
  // With no manager the grant has nowhere to go, yet the hide must still complete with true and
  // clear the live overlay.
  ServiceLocator::SetSimulationManager(nullptr);
  Engine::TestLogSink logs;
  auto hidden = LoadingScreen::Hide();
  EXPECT_TRUE(bed_.Harness.Await(hidden));
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
}

// A spinner built on an inactive node, started when the test activates it.
struct SpinnerSample {
  // Seconds counted from the end of the first frame after activation.
  double at;
  // The exact fill expected, or -1 for a value strictly between MinFill and MaxFill.
  float fill;
  bool clockwise;
  const char* phase;
};

TEST(LoadingSpinnerTest, GrowsAtOnceThenPausesBeforeEveryLaterPhase) {
  UiTestBed bed;
  Node& node = Node::Create("Spinner", bed.Bindings.UI.SystemCanvas);
  // Keeps OnStart from running until the settings below are in place, since the first phase reads
  // them as it begins.
  node.SetActive(false);
  auto& image = node.AddComponent<Engine::Image>();
  image.type = Engine::Image::Type::Filled;
  auto& spinner = node.AddComponent<LoadingSpinner>();
  spinner.Image = image;
  spinner.MinFill = 0.1F;
  spinner.MaxFill = 0.9F;
  spinner.SingleSideSpeed = 1;
  spinner.ReverseDelay = 0.2F;
  spinner.RotateSpeed = 90;
  node.SetActive(true);
  bed.Harness.Frame();
  EXPECT_TRUE(image.fillClockwise);

  // The first grow ends at about 1.0 s, the shrink runs 1.2..2.2 s, the next grow 2.4..3.4 s.
  const SpinnerSample samples[] = {
      {0.1, -1, true, "the first grow starts at once"},
      {1.1, 0.9F, false, "the pause before the shrink"},
      {1.4, -1, false, "shrinking"},
      {2.3, 0.1F, true, "the pause before the next grow"},
      {2.6, -1, true, "growing again"},
      {3.55, 0.9F, false, "the next pause before a shrink"},
  };
  double now = 0;
  for (const SpinnerSample& sample : samples) {
    bed.Harness.Advance(sample.at - now);
    now = sample.at;
    SCOPED_TRACE(sample.phase);
    if (sample.fill >= 0) {
      EXPECT_FLOAT_EQ(image.FillAmount(), sample.fill);
    } else {
      EXPECT_GT(image.FillAmount(), 0.1F);
      EXPECT_LT(image.FillAmount(), 0.9F);
    }
    // The direction changes at the start of a pause, not at its end, so at 1.1 s the arc is still
    // full but already counter-clockwise.
    EXPECT_EQ(image.fillClockwise, sample.clockwise);
  }
  // The turn does not stop during pauses. After 3.55 s it stands near 319.5 degrees, below a full
  // circle, so the angle needs no wrapping. The tolerance of 2 degrees covers the extra first
  // frame.
  EXPECT_NEAR(node.Rect().LocalEulerAngles().z, 90 * now, 2) << "a steady turn";
}

}  // namespace
}  // namespace Vevidu::Game
