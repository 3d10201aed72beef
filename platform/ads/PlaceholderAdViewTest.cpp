/*
 * Runs the ad SDK's window drawings inside a test engine: it loads and shows ads, steps virtual
 * time, taps buttons, and checks both the nodes on screen and the events raised. The fixture gives
 * each test its own harness, SDK and event recorder, with two units scripted to fill. Recorded
 * lines pile up until ShowRewarded clears them. The banner test outside the fixture builds a new
 * engine and SDK for each case, since its settings and load outcomes differ.
 */
#include "platform/ads/PlaceholderAdView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/test/Harness.h"
#include "platform/ads/StandInAds.h"
#include "platform/ads/testing/RecordingAdEvents.h"

namespace Platform::Ads {
namespace {

using Strings = std::vector<std::string>;

// The events without their times: the harness steps frames of 1/60 s.
Strings Names(const Strings& lines) {
  Strings names;
  // Cuts through the first blank, so "1.52 Rewarded hidden rv" becomes "Rewarded hidden rv". A
  // line without a blank stays whole, because npos + 1 wraps to 0.
  for (const auto& line : lines) names.push_back(line.substr(line.find(' ') + 1));
  return names;
}

// The ad SDK of the game window: its full-screen ads ask the player, its
// banner is a bar, its debuggers an overlay.
class PlaceholderAdViewTest : public ::testing::Test {
 protected:
  PlaceholderAdViewTest() {
    harness_.Frame();
    StandInAdsSettings settings;
    settings.initSeconds = 0;
    settings.adsInWindow = true;
    settings.countdownSeconds = 5;
    ads_ = std::make_unique<StandInAds>(settings);
    // Attached before Initialize, so the recorder is in place before the SDK starts up.
    events_ = std::make_unique<Testing::RecordingAdEvents>(*ads_);
    ads_->Initialize("test-only mediation key", "1234", false);
    ads_->Script("rv").LoadsByDefault(LoadOutcome::Fill(0.02, 0.5, "Net A"));
    ads_->Script("bar").LoadsByDefault(LoadOutcome::Fill(0.001, 0.5, "Net A"));
    harness_.Frame();
  }

  void ShowRewarded() {
    ads_->Load(AdFormat::Rewarded, "rv");
    // The scripted fill takes 0.5 s, so after one second the ad is ready. The lines are cleared
    // next, leaving a test only what the show itself raises.
    harness_.Advance(1);
    events_->lines.clear();
    ads_->Show(AdFormat::Rewarded, "rv", "end_of_match");
    harness_.Frame(2);
  }

  // The order of these members matters: they are destroyed from last to first, so the recorder
  // goes before the SDK it was given, and the SDK before the engine that holds its nodes.
  Engine::Harness harness_;
  std::unique_ptr<StandInAds> ads_;
  std::unique_ptr<Testing::RecordingAdEvents> events_;
};

TEST_F(PlaceholderAdViewTest, TheRewardComesOnlyWhenTheCountdownHasEndedAndBeforeTheClose) {
  struct Case {
    const char* name;
    // Virtual seconds from the show to the tap: 2 falls inside the five-second countdown, 6 beyond
    // it.
    double closeAfter;
    Strings events;
  };
  const std::vector<Case> cases{
      {"closed during the countdown",
       2,
       {"Rewarded displayed rv", "Rewarded revenue paid rv 0.02", "Rewarded hidden rv"}},
      {"closed after the countdown",
       6,
       {"Rewarded displayed rv", "Rewarded revenue paid rv 0.02", "Rewarded reward received rv", "Rewarded hidden rv"}},
  };
  // Both cases run on one SDK, so the second also shows that the unit can be loaded and shown
  // again after a close.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRewarded();
    ASSERT_TRUE(harness_.Find("StandInAd/Card").Visible());
    EXPECT_EQ(harness_.Find("StandInAd/Card/Title").Text(), "Rewarded ad");
    // Only two frames have passed and the first tick is due after a second, so the full count
    // still stands.
    EXPECT_EQ(harness_.Find("StandInAd/Countdown").Text(), "Reward in 5 s");
    harness_.Advance(c.closeAfter);
    // Holds in the six-second case too: the countdown's end earns the reward, but the event waits
    // for the tap.
    EXPECT_EQ(Names(events_->lines), (Strings{"Rewarded displayed rv", "Rewarded revenue paid rv 0.02"}))
        << "nothing more until the player closes it";
    ASSERT_TRUE(harness_.Tap("StandInAd/CloseButton"));
    // The view posts its answer instead of giving it inside the click, so the events and the
    // removal need some frames to come through.
    harness_.Frame(3);
    EXPECT_EQ(Names(events_->lines), c.events);
    EXPECT_EQ(events_->faults, Strings{});
    EXPECT_FALSE(harness_.Find("StandInAd").Exists());
    EXPECT_FALSE(ads_->IsAdOnScreen());
  }
}

TEST_F(PlaceholderAdViewTest, TheAdWaitsForThePlayerAndLooksRightOnPhoneScreens) {
  ShowRewarded();
  harness_.Advance(2);
  // The ticks at one and two seconds have run: 5 - 2 = 3.
  EXPECT_EQ(harness_.Find("StandInAd/Countdown").Text(), "Reward in 3 s");
  EXPECT_EQ(harness_.Find("StandInAd/Card/Network").Text(), "Net A");
  std::filesystem::create_directories("test-out");
  struct Size {
    int width, height;
  };
  // The first two sizes share the 9:16 shape at different resolutions; the third is taller, at
  // 9:20. The same ad stays open throughout, and each size gets a frame before it is checked.
  for (const Size size : {Size{720, 1280}, Size{1080, 1920}, Size{1080, 2400}}) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    harness_.SetScreenSize(size.width, size.height);
    harness_.Frame();
    EXPECT_TRUE(harness_.Find("StandInAd/CloseButton").Visible());
    EXPECT_TRUE(harness_.Find("StandInAd/Countdown").Visible());
    EXPECT_TRUE(harness_.Screenshot("test-out/ads-placeholder-" + name + ".png"));
  }
  // Far past the five seconds, to show that the ad neither closes by itself nor counts below zero.
  harness_.Advance(30);
  EXPECT_EQ(harness_.Find("StandInAd/Countdown").Text(), "Reward earned");
  EXPECT_TRUE(ads_->IsAdOnScreen()) << "only the player closes it";
}

TEST_F(PlaceholderAdViewTest, TheBannerIsABarLabelledAdWhileItIsShown) {
  ads_->Create(AdFormat::Banner, "bar", AdViewPosition::BottomCenter);
  ads_->SetBackgroundColor(AdFormat::Banner, "bar", Engine::Color(0.1f, 0.1f, 0.3f, 1));
  harness_.Frame();
  EXPECT_FALSE(harness_.Find("StandInBanner/Bar").Visible()) << "created hidden";
  ads_->ShowPlaced(AdFormat::Banner, "bar");
  harness_.Advance(1);
  EXPECT_TRUE(harness_.Find("StandInBanner/Bar").Visible());
  EXPECT_EQ(harness_.Find("StandInBanner/Bar/Label").Text(), "Ad");
  // A y near zero means the bottom edge here; the margin of one allows for rounding.
  EXPECT_LT(harness_.Find("StandInBanner/Bar").ScreenRect().y, 1.0F) << "at the bottom edge";
  std::filesystem::create_directories("test-out");
  EXPECT_TRUE(harness_.Screenshot("test-out/ads-banner-1080x1920.png"));
  ads_->HidePlaced(AdFormat::Banner, "bar");
  harness_.Frame();
  EXPECT_FALSE(harness_.Find("StandInBanner/Bar").Visible());
  ads_->Destroy(AdFormat::Banner, "bar");
  harness_.Frame();
  // Checks that the node is gone, not just out of sight, since a hidden bar would also fail
  // Visible.
  EXPECT_FALSE(harness_.Find("StandInBanner").Exists());
}

// The bar draws only an ad that has loaded into it, also where the window shows banners alone.
TEST(BannerBarTest, TheBarShowsOnlyWhileItsViewIsShownAndHoldsAnAd) {
  struct Case {
    const char* name;
    LoadOutcome load;
    bool shownBeforeTheLoadAnswers;
    bool shownOnceItAnswers;
  };
  const Case cases[] = {
      {"filled", LoadOutcome::Fill(0.001, 0.5), false, true},
      {"no fill", LoadOutcome::NoFill(0.5), false, false},
      {"error", LoadOutcome::Error(-1, "stand-in failure", 0.5), false, false},
  };
  for (const Case& c : cases) {
    Engine::Harness harness;
    harness.Frame();
    StandInAdsSettings settings;
    settings.initSeconds = 0;
    settings.bannersInWindow = true;
    StandInAds ads(settings);
    ads.Initialize("test-only mediation key", "1234", false);
    ads.Script("bar").LoadsByDefault(c.load);
    harness.Frame();
    ads.Create(AdFormat::Banner, "bar", AdViewPosition::BottomCenter);
    ads.ShowPlaced(AdFormat::Banner, "bar");
    // One frame is far shorter than the load's 0.5 s, so the view is shown but still empty.
    harness.Frame();
    EXPECT_EQ(harness.Find("StandInBanner/Bar").Visible(), c.shownBeforeTheLoadAnswers) << c.name;
    // Takes the time past 0.5 s, so the load has answered; only a fill makes the bar appear.
    harness.Advance(1);
    EXPECT_EQ(harness.Find("StandInBanner/Bar").Visible(), c.shownOnceItAnswers) << c.name;
    // Shown again, the view draws the ad it kept at once.
    ads.HidePlaced(AdFormat::Banner, "bar");
    harness.Frame();
    EXPECT_FALSE(harness.Find("StandInBanner/Bar").Visible()) << c.name << ", hidden";
    ads.ShowPlaced(AdFormat::Banner, "bar");
    // A single frame leaves no time for another 0.5 s load, so a visible bar must come from the
    // earlier fill.
    harness.Frame();
    EXPECT_EQ(harness.Find("StandInBanner/Bar").Visible(), c.shownOnceItAnswers) << c.name << ", shown again";
  }
}

TEST_F(PlaceholderAdViewTest, TheDebuggerIsAnOverlayThatCloses) {
  ads_->ShowMediationDebugger();
  harness_.Frame(2);
  EXPECT_TRUE(harness_.Find("StandInAdDebugger/Panel").Visible());
  EXPECT_EQ(harness_.Find("StandInAdDebugger/Panel/Title").Text(), "Mediation debugger");
  EXPECT_EQ(ads_->OpenDebugger(), "mediation");
  std::filesystem::create_directories("test-out");
  EXPECT_TRUE(harness_.Screenshot("test-out/ads-debugger-1080x1920.png"));
  ASSERT_TRUE(harness_.Tap("StandInAdDebugger/**/CloseButton"));
  harness_.Frame(2);
  EXPECT_FALSE(harness_.Find("StandInAdDebugger").Exists());
  // Closing the overlay by its button is enough for the SDK to report no open debugger; no call to
  // the SDK is needed.
  EXPECT_EQ(ads_->OpenDebugger(), std::nullopt);
}

}  // namespace
}  // namespace Platform::Ads
