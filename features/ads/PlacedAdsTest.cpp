#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "features/ads/AdMediationManager.h"
#include "platform/ads/StandInAds.h"
#include "platform/ads/StandInPreBidder.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdCallLog;
using Platform::Ads::AdFormat;
using Platform::Ads::BidOutcome;
using Platform::Ads::PreBidSlotScript;
using Platform::Ads::StandInAds;
using Platform::Ads::StandInAdsSettings;
using Platform::Ads::StandInPreBidder;

// bannerExtra is pasted straight after the banner's last field, so it must bring its own leading
// comma, as in , "Color": "#FF0000". Neither argument is escaped. The pre-bid slots cover banner,
// tablet banner and interstitial video but no rewarded video, which the unmapped-slot test depends
// on.
std::string Settings(const std::string& bannerExtra, const std::string& appId) {
  return R"({"applovin": {"iOS": {"MediationKey": "i"}, "Android": {"Enabled": true, "MediationKey": "k", "AmazonAPSAppId": ")" +
         appId +
         R"(", "Placements": {
    "RewardedVideo": {"PlacementName": "rv-default", "Enabled": true},
    "OtherInterstitial": {"PlacementName": "itt-default", "Enabled": true},
    "MainAdBar": {"PlacementName": "bar-1", "Enabled": true)" +
         bannerExtra + R"(},
    "AppOpen": {"PlacementName": "open-1", "Enabled": true}},
    "AmazonAPSPlacements": {"banner": {"PlacementName": "slot-banner"},
      "banner_tablet": {"PlacementName": "slot-tablet"},
      "video_interstitial": {"PlacementName": "slot-video"}}}}})";
}

// Both limits are in seconds. A maximum of 0 serves as no maximum: with it, a suspension of 100000
// s is still accepted.
TestContentPack Content(float minSuspend, float maxSuspend) {
  TestContentPack pack;
  auto& appOpen = pack.Add(KnownETs::FeatureAppOpenAds, "FeatureAppOpenAds");
  appOpen.mutable_components()->mutable_feature();
  appOpen.mutable_components()->mutable_ad_tuning();
  appOpen.mutable_components()->mutable_app_open_ad()->set_min_suspend_duration_seconds(minSuspend);
  appOpen.mutable_components()->mutable_app_open_ad()->set_max_suspend_duration_seconds(maxSuspend);
  return pack;
}

// An ad manager over the two stand-in SDKs, sharing one call log.
class PlacedAdsTest : public ::testing::Test {
 protected:
  explicit PlacedAdsTest(float maxSuspend = 0) : bed_(Content(30, maxSuspend)), preBidder_(&calls_) {}
  // The manager goes first, in the body: its RemoteString callback reads overrideKey_ and
  // overrideId_, which are declared after manager_ and would otherwise be destroyed before it. The
  // raw configuration is global and outlives the fixture, so it is replaced here and not left to
  // the next test.
  ~PlacedAdsTest() override {
    manager_.reset();
    GameState::SetRawAdPlatformConfiguration("");
  }

  // Each call makes a new SDK and manager, while the call log, the pre-bidder and the log sink
  // carry on, so looping tests clear the logs themselves.
  AdMediationManager& Started(const std::string& bannerExtra = "", const std::string& appId = "aps-app",
                              bool tablet = false) {
    GameState::SetRawAdPlatformConfiguration(Settings(bannerExtra, appId));
    GameState::SetRawAdConfiguration("");
    StandInAdsSettings settings;
    settings.fillRate = 1.0F;
    settings.isTablet = tablet;
    sdk_ = std::make_unique<StandInAds>(settings, &calls_);
    AdMediationDependencies dependencies;
    dependencies.RemoteString = [this](const std::string& key) { return key == overrideKey_ ? overrideId_ : ""; };
    dependencies.PreBidder = &preBidder_;
    // Whether the two hooks exist is decided here, so suspendedFor_ must be set before Started;
    // leaving it empty plays the case with no game.
    if (suspendedFor_) {
      dependencies.LastSuspendDuration = [this] { return *suspendedFor_; };
      dependencies.ShowAdLoadingText = [this] { ++adLoadingTexts_; };
    }
    manager_ = std::make_unique<AdMediationManager>(*sdk_, std::move(dependencies));
    const auto init = manager_->Init();
    Advance(1.5);
    EXPECT_TRUE(init.IsCompleted() && init.Result());
    return *manager_;
  }

  void Advance(double seconds) { bed_.Loop.Advance(seconds, 0.05); }

  long Count(const std::string& prefix) const {
    const auto all = calls_.Calls();
    // Searching from position 0 tests for a prefix only, so "PreBid LoadBid" counts banner and
    // video bids alike.
    return std::count_if(all.begin(), all.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  std::vector<std::string> CallsWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& call : calls_.Calls())
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    return found;
  }

  PlayerTestBed bed_;
  // The game's last suspension, when there is a game.
  std::optional<float> suspendedFor_;
  int adLoadingTexts_ = 0;
  // Must stay above preBidder_ and sdk_, which are given its address.
  AdCallLog calls_;
  StandInPreBidder preBidder_;
  std::unique_ptr<StandInAds> sdk_;
  std::unique_ptr<AdMediationManager> manager_;
  std::string overrideKey_;
  std::string overrideId_;
  Engine::TestLogSink log_;
};

// The counts are running totals, as nothing clears the log: two shows at the end mean one before
// the hide and one after it, and the single create means the hidden banner was kept and reused.
TEST_F(PlacedAdsTest, RenderingTwiceCreatesOnceAndAHideBetweenShowsAgainWithOnePreBid) {
  auto& ads = Started();
  ads.RenderBannerAd();
  ads.RenderBannerAd();
  EXPECT_EQ(Count("Create Banner"), 1);
  EXPECT_EQ(Count("ShowPlaced Banner"), 1);

  ads.HideBannerAd();
  EXPECT_FALSE(ads.IsBannerAttemptingToShow());
  ads.RenderBannerAd();
  EXPECT_EQ(Count("Create Banner"), 1);
  EXPECT_EQ(Count("ShowPlaced Banner"), 2);
  EXPECT_EQ(Count("PreBid LoadBid banner"), 1);
}

TEST_F(PlacedAdsTest, AnOverrideIdIsUsedByTheHideAndTheDestroy) {
  // Set before Started, so the override is in place for lookups made during the start as well as
  // later ones.
  overrideKey_ = "bar-1_override";
  overrideId_ = "bar-2";
  auto& ads = Started();
  ads.RenderBannerAd();
  ads.HideBannerAd();
  ads.DestroyBannerAd();
  for (const char* call : {"Create Banner", "HidePlaced Banner", "Destroy Banner"}) {
    const auto found = CallsWith(call);
    ASSERT_EQ(found.size(), 1U) << call;
    // Hide and destroy must name the unit the create used; with bar-1 they would address a banner
    // that was never created.
    EXPECT_NE(found[0].find("bar-2"), std::string::npos) << found[0];
  }
}

TEST_F(PlacedAdsTest, ThePlacementColourIsParsedOrLoggedAsTransparentBlack) {
  struct Case {
    std::string color;
    std::string expected;
    bool logged;
  };
  // 0x80 is 128, and 128 / 255 gives the alpha 0.50196; a colour of six digits gets alpha 1. Text
  // that does not parse falls back to all zeros and is logged.
  const std::vector<Case> cases = {
      {"#00000080", "SetBackgroundColor 0,0,0,0.50196", false},
      {"#FF0000", "SetBackgroundColor 1,0,0,1", false},
      {"red-ish", "SetBackgroundColor 0,0,0,0", true},
      {"", "SetBackgroundColor 0,0,0,0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.color);
    calls_.Clear();
    log_.Clear();
    auto& ads = Started(R"(, "Color": ")" + c.color + "\"");
    ads.RenderBannerAd();
    const auto set = CallsWith("SetBackgroundColor");
    ASSERT_EQ(set.size(), 1U);
    EXPECT_EQ(set[0].rfind(c.expected, 0), 0U) << set[0];
    EXPECT_EQ(log_.Matching("Failed to parse PlacementColor in banner settings: " + c.color).size(),
              c.logged ? 1U : 0U);
  }
}

TEST_F(PlacedAdsTest, TheBannerHeightFollowsTheDpiOnceAndIsThenCached) {
  auto& ads = Started();
  // The dpi is global state, so it is put back at the end for the tests that follow.
  const float before = Engine::Screen::Dpi();
  Engine::Screen::SetDpi(480);
  EXPECT_FLOAT_EQ(ads.GetBannerHeight(), 150);
  // The drop to 160 dpi leaves the height at 150, which shows that the second answer is the stored
  // one and not a new calculation.
  Engine::Screen::SetDpi(160);
  EXPECT_FLOAT_EQ(ads.GetBannerHeight(), 150);
  Engine::Screen::SetDpi(before);
}

// App-open.

class AppOpenTest : public PlacedAdsTest {
 protected:
  explicit AppOpenTest(float maxSuspend = 0) : PlacedAdsTest(maxSuspend) {}
  AdMediationManager& Ready() {
    auto& ads = Started();
    ads.LoadAppOpenAd();
    Advance(1);
    EXPECT_TRUE(ads.IsAppOpenAdReady("open-1"));
    return ads;
  }
};

class AppOpenWithMaximumTest : public AppOpenTest {
 protected:
  AppOpenWithMaximumTest() : AppOpenTest(600) {}
};

TEST_F(AppOpenTest, TheSuspensionMustLastAtLeastTheMinimum) {
  auto& ads = Ready();
  // The lower limit is inclusive: 29.9 s is refused and 30 s accepted.
  EXPECT_FALSE(ads.CanShowAppOpenAd(29.9F));
  EXPECT_TRUE(ads.CanShowAppOpenAd(30.0F));
  EXPECT_TRUE(ads.CanShowAppOpenAd(100000.0F)) << "no maximum set";
}

TEST_F(AppOpenWithMaximumTest, ASuspensionBeyondTheMaximumIsRefused) {
  auto& ads = Ready();
  // The upper limit is inclusive too: 600 s passes, 601 s does not.
  EXPECT_TRUE(ads.CanShowAppOpenAd(600.0F));
  EXPECT_FALSE(ads.CanShowAppOpenAd(601.0F));
}

TEST_F(AppOpenTest, AnAdFreeDateAheadBlocksAndOneBehindDoesNot) {
  auto& ads = Ready();
  // Both dates are set around one reading of the game clock. The 60 s suspension asked about is
  // above the 30 s minimum, so the date alone decides the two answers.
  const Common::DateTime now = bed_.Time.GameTime();
  *bed_.Record().mutable_ad_free_date() = game::ToTimestamp(now.AddMinutes(1));
  EXPECT_FALSE(ads.CanShowAppOpenAd(60.0F));
  *bed_.Record().mutable_ad_free_date() = game::ToTimestamp(now.AddMinutes(-1));
  EXPECT_TRUE(ads.CanShowAppOpenAd(60.0F));
}

// The loading screen a resume puts up before the app-open ad ends however the
// ad ends: dismissed, or never shown at all.
TEST_F(AppOpenTest, TheAdsDismissalOrItsFailureToShowEndsTheLoadingScreen) {
  auto& ads = Ready();
  int ended = 0;
  ads.EndAppOpenLoadingScreen = [&ended] { ++ended; };
  ads.ShowAppOpenAdIfReady(60.0F);
  Advance(60);
  EXPECT_EQ(ended, 1) << "dismissed";
  // Straight to the SDK, past the manager's own checks, so that two shows of one unit overlap.
  // Each ends the loading screen once, taking the count from 1 to 3.
  sdk_->Show(AdFormat::AppOpen, "open-1");
  sdk_->Show(AdFormat::AppOpen, "open-1");
  Advance(60);
  EXPECT_EQ(ended, 3) << "one failed to show beside the other, which was dismissed";
}

// The SDK may start again after a resume, with an app-open ad already loaded:
// its start shows the ad when the suspension calls for one.
TEST_F(AppOpenTest, AnSdkStartAfterALongEnoughSuspensionShowsTheReadyAppOpenAd) {
  struct Case {
    const char* name;
    std::optional<float> suspendedFor;
    bool shows;
  };
  const std::vector<Case> cases = {
      {"no game", std::nullopt, false},
      {"a short suspension", 10.0F, false},
      {"a long enough suspension", 60.0F, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suspendedFor_ = c.suspendedFor;
    calls_.Clear();
    Ready();
    // Anything the start itself showed is set aside, here by zeroing and below by a baseline, so
    // only the event raised by hand is measured.
    adLoadingTexts_ = 0;
    const long shown = Count("Show AppOpen");
    // Raises the SDK's start event again with an ad loaded. 10 s is below the 30 s minimum and 60
    // s above it.
    sdk_->Initialized()(Platform::Ads::SdkConfiguration{});
    EXPECT_EQ(Count("Show AppOpen") - shown, c.shows ? 1 : 0);
    EXPECT_EQ(adLoadingTexts_, c.shows ? 1 : 0);
  }
}

TEST_F(AppOpenTest, LoadingAnAdThatIsReadyCountsAndLoadsNothing) {
  auto& ads = Ready();
  const long loads = Count("Load AppOpen");
  bed_.Stats.Counts.clear();
  ads.LoadAppOpenAd("open-1");
  EXPECT_EQ(Count("Load AppOpen"), loads);
  EXPECT_TRUE(bed_.Stats.Counts.empty());
}

// Pre-bids.

TEST_F(PlacedAdsTest, WithoutAnAppIdRequestsLogTheirStartAndGiveFalse) {
  auto& ads = Started("", "");
  EXPECT_FALSE(ads.IsAmazonAPSInitialized());
  auto banner = ads.RequestAmazonAPSBannerAd("bar-1");
  ASSERT_TRUE(banner.IsCompleted());
  EXPECT_FALSE(banner.Result());
  EXPECT_EQ(log_.Matching("Start RequestAmazonAPSBannerAd").size(), 1U);
  EXPECT_EQ(Count("PreBid LoadBid"), 0);
}

TEST_F(PlacedAdsTest, AnUnmappedRewardedSlotIsLoggedOnceForTheRun) {
  auto& ads = Started();
  Advance(2);  // the start-up loads have asked already
  ads.LoadRewardedAd("rv-default");
  ads.LoadRewardedAd("rv-default");
  // The sink is not cleared after the start, so this one line covers the start-up load and both
  // calls above.
  EXPECT_EQ(log_.Matching("Attempted to load Amazon APS rewarded video ad with empty slot UUID adUnitId: rv-default "
                          "slotUUID:  resultStr: Empty slot UUID")
                .size(),
            1U);
}

TEST_F(PlacedAdsTest, OnlyTheFirstInterstitialLoadOfARunAsksForAVideoBid) {
  auto& ads = Started();
  Advance(2);
  const long asked = Count("PreBid LoadBid video slot=slot-video");
  EXPECT_EQ(asked, 1) << "the start-up load asked";
  // The start-up load has used up the run's one video bid, so this request completes at once with
  // false.
  auto second = ads.RequestAmazonAPSInterstitialAd("itt-default");
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
  EXPECT_EQ(Count("PreBid LoadBid video slot=slot-video"), asked);
  EXPECT_EQ(CallsWith("PreBid LoadBid video slot=slot-video").front(),
            "PreBid LoadBid video slot=slot-video size=320x480");
}

TEST_F(PlacedAdsTest, ATabletAsksForTheTabletSlotAtItsSize) {
  auto& ads = Started("", "aps-app", true);
  preBidder_.MapSlot("slot-tablet");
  ads.RenderBannerAd();
  EXPECT_EQ(CallsWith("PreBid LoadBid banner"),
            (std::vector<std::string>{"PreBid LoadBid banner slot=slot-tablet size=728x90"}));
}

TEST_F(PlacedAdsTest, ABidOrAnErrorIsAttachedToTheUnit) {
  struct Case {
    const char* name;
    BidOutcome outcome;
    bool expected;
    std::string attached;
  };
  const std::vector<Case> cases = {
      {"bid", BidOutcome::Bid(3.5, "r"), true, "SetLocalExtraParameter bar-1 amazon_ad_response=bid cpm=3.5"},
      {"error", BidOutcome::Error(7, "no bid"), false, "SetLocalExtraParameter bar-1 amazon_ad_error=error code=7"},
      {"text only", BidOutcome::TextOnly("timeout"), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& ads = Started();
    // Cleared after the start, so only the request below is judged.
    calls_.Clear();
    log_.Clear();
    preBidder_.MapSlot("slot-banner", PreBidSlotScript{{c.outcome}});
    auto request = ads.RequestAmazonAPSBannerAd("bar-1");
    Advance(1);
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_EQ(request.Result(), c.expected);
    const auto attached = CallsWith("SetLocalExtraParameter bar-1");
    // With a text and no error object there is nothing to attach, and the log is the only place
    // the failure shows.
    if (c.attached.empty()) {
      EXPECT_TRUE(attached.empty());
      EXPECT_EQ(log_.Matching("Failed to load Amazon APS banner ad but WITHOUT an error obj").size(), 1U);
    } else {
      EXPECT_EQ(attached, (std::vector<std::string>{c.attached}));
    }
    EXPECT_EQ(log_.Matching("Failed loading Amazon APS banner ad for bar-1 - slot-banner").size(),
              c.expected ? 0U : 1U);
  }
}

}  // namespace
}  // namespace Vevidu::Game
