#include "features/ads/MainAdBanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/AdSensitiveUI.h"
#include "platform/ads/StandInAds.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/AdSensitiveInset.h"
#include "ui/core/BannerSuppression.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/TemplatePalette.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Platform::Ads::AdCallLog;
using Platform::Ads::StandInAds;
using Platform::Ads::StandInAdsSettings;

// The placement key matches MainAdBanner::PlacementId, while "bar-1" is the name under which a
// test scripts the SDK's loads.
constexpr const char* kSettings =
    R"({"applovin": {"iOS": {"MediationKey": "i"}, "Android": {"Enabled": true, "MediationKey": "k", "Placements": {
    "MainAdBar": {"PlacementName": "bar-1", "Enabled": true}}}}})";

// The ad bar's pacing lets it show whenever it is asked.
TestContentPack Content() {
  TestContentPack pack;
  // Calling the mutable accessor is enough to create the component, with its fields left at their
  // defaults.
  pack.Add(KnownETs::MainAdBarEtid, "MainAdBar").mutable_components()->mutable_ad_tuning();
  return pack;
}

class MainAdBannerTest : public ::testing::Test {
 protected:
  MainAdBannerTest() : bed_(Content()) {
    // The configuration has to be in place before Init runs below.
    GameState::SetRawAdPlatformConfiguration(kSettings);
    GameState::SetRawAdConfiguration("");
    StandInAdsSettings settings;
    settings.fillRate = 1.0F;
    settings.loadSeconds = 0.5;
    sdk_ = std::make_unique<StandInAds>(settings, &calls_);
    ads_ = std::make_unique<AdMediationManager>(*sdk_, AdMediationDependencies{});
    const auto init = ads_->Init();
    Advance(1.5);
    // GoogleTest's fatal assertions do not compile in a constructor, hence EXPECT. The result is
    // read only once the task has completed.
    EXPECT_TRUE(init.IsCompleted() && init.Result());
  }
  ~MainAdBannerTest() override {
    // The banner's destructor calls the ad manager, and the manager holds the SDK, so they go in
    // this order; sdk_ follows with the members.
    banner_.reset();
    ads_.reset();
    GameState::SetRawAdPlatformConfiguration("");
  }

  MainAdBanner& Banner() {
    // The returned task is already complete, so its result can be read at once. The fixture keeps
    // ownership, and a second call replaces the banner.
    const auto made = MainAdBanner::Create(*ads_, banner_);
    return *made.Result();
  }
  void Advance(double seconds) { bed_.Loop.Advance(seconds, 0.05); }
  long Count(const std::string& prefix) const {
    const auto all = calls_.Calls();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return std::count_if(all.begin(), all.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }
  // Negative minutes give a date in the past, and no value removes the date. This writes the
  // record directly, without a command, so the banner does not notice until something else makes
  // it evaluate.
  void AdFreeFor(std::optional<int> minutes) {
    if (minutes)
      *bed_.Record().mutable_ad_free_date() = game::ToTimestamp(bed_.Time.GameTime().AddMinutes(*minutes));
    else
      bed_.Record().clear_ad_free_date();
  }

  PlayerTestBed bed_;
  AdCallLog calls_;
  std::unique_ptr<StandInAds> sdk_;
  std::unique_ptr<AdMediationManager> ads_;
  std::unique_ptr<MainAdBanner> banner_;
};

TEST_F(MainAdBannerTest, TheAdFreeDateHidesTheBarOnlyWhileItLiesAhead) {
  struct Case {
    const char* name;
    std::optional<int> adFreeMinutes;
    bool visible;
  };
  for (const Case& c : {Case{"none", std::nullopt, true}, Case{"past", -1, true}, Case{"ahead", 1, false}}) {
    SCOPED_TRACE(c.name);
    AdFreeFor(c.adFreeMinutes);
    MainAdBanner& banner = Banner();
    EXPECT_EQ(banner.IsVisible(), c.visible);
    // No time has passed since the banner was made, so this checks what the manager was asked to
    // do, not whether an ad has loaded.
    EXPECT_EQ(ads_->IsBannerAttemptingToShow(), c.visible);
    banner_.reset();
  }
}

TEST_F(MainAdBannerTest, TwoDialogsClosedInReverseLeaveTheBarAsBeforeTheFirstOpened) {
  MainAdBanner& banner = Banner();
  ASSERT_TRUE(banner.IsVisible());
  BannerSuppression first;
  BannerSuppression second;
  first.Begin(&banner);
  EXPECT_FALSE(banner.IsVisible());
  // The second dialog finds the bar already suppressed, and its End has to restore that state
  // rather than switch suppression off.
  second.Begin(&banner);
  second.End();
  EXPECT_FALSE(banner.IsVisible()) << "the first dialog is still open";
  first.End();
  EXPECT_TRUE(banner.IsVisible());
  EXPECT_FALSE(banner.Suppress());
  // One show at creation and one when the first dialog closes; the only hide comes from the first
  // Begin, as the second dialog changes nothing.
  EXPECT_EQ(Count("ShowPlaced Banner"), 2);
  EXPECT_EQ(Count("HidePlaced Banner"), 1) << "the ad manager hears only of changes";
}

TEST_F(MainAdBannerTest, ABannerThatLoadsWhileSuppressedIsHiddenAtOnce) {
  MainAdBanner& banner = Banner();
  banner.SetSuppress(true);  // before the created banner's first load arrives
  EXPECT_EQ(Count("HidePlaced Banner"), 1);
  // Lets the load that was under way finish. The banner is already marked hidden, so the second
  // hide comes from its load handler.
  Advance(1);
  EXPECT_EQ(Count("HidePlaced Banner"), 2);
  EXPECT_FALSE(ads_->IsBannerRendered());
  EXPECT_FALSE(ads_->IsBannerAttemptingToShow());
}

TEST_F(MainAdBannerTest, WritingTheSameSuppressionStillReEvaluates) {
  AdFreeFor(1);
  MainAdBanner& banner = Banner();
  ASSERT_FALSE(banner.IsVisible());
  AdFreeFor(std::nullopt);
  EXPECT_FALSE(banner.IsVisible()) << "no timer brings the bar back";
  // The switch was already false; the write matters only because it evaluates again, now without
  // an ad-free date.
  banner.SetSuppress(false);
  EXPECT_TRUE(banner.IsVisible());
}

TEST_F(MainAdBannerTest, EveryProcessedCommandReEvaluates) {
  AdFreeFor(1);
  MainAdBanner& banner = Banner();
  ASSERT_FALSE(banner.IsVisible());
  AdFreeFor(-1);
  // The flag has nothing to do with ads: the event that follows a processed command is what makes
  // the banner look at the date again.
  bed_.Run(SetFlagCommand::Create("any", 1));
  EXPECT_TRUE(banner.IsVisible());
}

TEST_F(MainAdBannerTest, AHideIfShownLeavesTheSwitchAlone) {
  MainAdBanner& banner = Banner();
  banner.HideIfShown();
  EXPECT_FALSE(banner.IsVisible());
  EXPECT_FALSE(banner.Suppress());
  // Suppression was never switched on, so a plain evaluation is enough to bring the bar back.
  banner.ShowIfRequried();
  EXPECT_TRUE(banner.IsVisible());
}

TEST_F(MainAdBannerTest, TheBarIsOnScreenOnlyOnceABannerHasLoadedIntoIt) {
  struct Case {
    const char* name;
    Platform::Ads::LoadOutcome load;
    bool onScreenOnceLoaded;
  };
  const Case cases[] = {
      {"filled", Platform::Ads::LoadOutcome::Fill(0.001, 0.5), true},
      {"no fill", Platform::Ads::LoadOutcome::NoFill(0.5), false},
      {"error", Platform::Ads::LoadOutcome::Error(-1, "stand-in failure", 0.5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripted before the banner exists, because making it starts the first load.
    sdk_->Script("bar-1").LoadsByDefault(c.load);
    MainAdBanner& banner = Banner();
    ASSERT_TRUE(banner.IsVisible()) << "the pacing asks for the bar";
    EXPECT_FALSE(banner.IsOnScreen()) << "before its first load answers";
    Advance(1);
    EXPECT_EQ(banner.IsOnScreen(), c.onScreenOnceLoaded);
    // IsOnScreen needs both the banner's own flag and the manager's word; suppression clears the
    // flag at once, whatever the load brought.
    banner.SetSuppress(true);
    EXPECT_FALSE(banner.IsOnScreen()) << "suppressed";
    // The banner keeps its ad while hidden and shows it again at once.
    banner.SetSuppress(false);
    EXPECT_EQ(banner.IsOnScreen(), c.onScreenOnceLoaded) << "shown again";
    banner_.reset();
    // The banner is gone by now, so the manager is asked directly.
    EXPECT_FALSE(ads_->IsBannerOnScreen()) << "destroyed";
  }
}

// A bar whose visibility a test sets.
class FixedBanner final : public IAdBanner {
 public:
  bool IsVisible() const override { return visible; }
  bool Suppress() const override { return false; }
  // Ignores the switch, so that only the test moves the bar.
  void SetSuppress(bool /*suppress*/) override {}
  bool visible = false;
};

TEST(AdSensitiveUITest, AnElementFollowsTheBarAndStartsAtItsOffsetWhenMadeWhileTheBarIsUp) {
  UiTestBed bed;
  FixedBanner bar;
  bed.UI.SetMainAdBanner(&bar);
  struct Case {
    const char* name;
    bool barUp;
    float startY;
  };
  // An element made while the bar is up starts at 10 + 200 = 210, the 200 being the offset it has
  // before a layout sets one.
  for (const Case& c : {Case{"bar down", false, 10}, Case{"bar up", true, 210}}) {
    SCOPED_TRACE(c.name);
    bar.visible = c.barUp;
    Engine::Node& node = Engine::Node::Create("Button");
    node.Rect().SetAnchoredPosition({5, 10});
    // Added after the position is set, since the component takes the node's position at that
    // moment as its canonical offset.
    auto& sensitive = node.AddComponent<AdSensitiveUI>();
    EXPECT_EQ(node.Rect().AnchoredPosition(), Engine::Vec2(5, c.startY));
    EXPECT_EQ(sensitive.CanonicalOffset(), Engine::Vec2(5, 10));
    bar.visible = !c.barUp;
    bed.Harness.Advance(0.1);
    EXPECT_EQ(node.Rect().AnchoredPosition(), Engine::Vec2(5, c.barUp ? 10 : 210)) << "it follows the bar";
    // A layout that sets its own offset once the element is made moves it by that.
    sensitive.OffsetY = 150;
    // In the first case the bar is already up here, so the new offset must apply without a change
    // of visibility: 10 + 150 = 160. In the second case the bar comes up again.
    bar.visible = true;
    bed.Harness.Frame();
    EXPECT_EQ(node.Rect().AnchoredPosition(), Engine::Vec2(5, 160)) << "its own offset";
    Engine::Object::DestroyImmediate(&node);
  }
  // The bar is destroyed before the test bed, so the UI manager must let go of the pointer first.
  bed.UI.SetMainAdBanner(nullptr);
}

TEST(AdSensitiveInsetTest, AnAreaRaisesItsBottomEdgeWhileTheBarShowsAndWhatItHoldsShrinks) {
  UiTestBed bed;
  FixedBanner bar;
  bed.UI.SetMainAdBanner(&bar);
  struct Case {
    const char* name;
    bool barUp;
    float startBottom;
  };
  // With the bar up the bottom edge moves from 40 to 40 + 150 = 190.
  for (const Case& c : {Case{"bar down", false, 40}, Case{"bar up", true, 190}}) {
    SCOPED_TRACE(c.name);
    bar.visible = c.barUp;
    Engine::NodeBuilder area(Engine::Node::Create("Panels", bed.UI.SceneCanvas()));
    area.Stretch(0, 0, 0, 40);
    Engine::NodeBuilder list = area.Child("List").Stretch();
    // The layout sets the offset once the area is made, as a template does.
    auto& inset = area.Add<AdSensitiveInset>();
    inset.OffsetY = 150;
    bed.Harness.Frame();
    EXPECT_EQ(area.GetNode().Rect().OffsetMin().y, c.startBottom);
    EXPECT_EQ(area.GetNode().Rect().OffsetMax().y, 0) << "the top edge stays";
    EXPECT_EQ(inset.CanonicalBottom(), 40);
    // Measured before the bar flips. The list stretches over the area, so it loses 150 when the
    // bar comes up and gains 150 when it goes, though it has no inset of its own.
    const float heightBefore = list.GetNode().Rect().GetRect().height;
    bar.visible = !c.barUp;
    bed.Harness.Frame();
    EXPECT_EQ(area.GetNode().Rect().OffsetMin().y, c.barUp ? 40 : 190) << "it follows the bar";
    EXPECT_EQ(list.GetNode().Rect().GetRect().height, heightBefore + (c.barUp ? 150 : -150)) << "what it holds";
    Engine::Object::DestroyImmediate(&area.GetNode());
  }
  bed.UI.SetMainAdBanner(nullptr);
}

// The bar as a player sees it: the stand-in draws the banner along the
// bottom, and a button that sits there moves up while it shows.
TEST(AdBarScreenTest, TheBannerBarPushesAnAdSensitiveButtonUp) {
  // Locals are destroyed in reverse, so banner, manager and SDK each go before what they use.
  UiTestBed ui(Engine::HarnessConfig{});
  PlayerTestBed bed(Content());
  GameState::SetRawAdPlatformConfiguration(kSettings);
  GameState::SetRawAdConfiguration("");
  StandInAdsSettings settings;
  settings.fillRate = 1.0F;
  settings.adsInWindow = true;
  StandInAds sdk(settings);
  AdMediationManager ads(sdk, AdMediationDependencies{});
  const auto init = ads.Init();
  ui.Harness.Advance(1.5);
  ASSERT_TRUE(init.IsCompleted() && init.Result());

  Engine::NodeBuilder button(Engine::Node::Create("PlayButton", ui.UI.SceneCanvas()));
  button.Anchor(Engine::AnchorPreset::Bottom, {0, 120}).Size(420, 140).Panel(TemplatePalette::Green, 30);
  button.Child("Text").Stretch().Label<TextLabel>("Play", 56);
  // Follows the anchoring above, whose offset becomes the canonical one that the button returns
  // to.
  auto& sensitive = button.Add<AdSensitiveUI>();

  std::unique_ptr<MainAdBanner> banner;
  ASSERT_NE(MainAdBanner::Create(ads, banner).Result(), nullptr);
  ASSERT_EQ(ui.UI.MainAdBanner(), banner.get());
  ui.Harness.Advance(1.0);
  EXPECT_TRUE(ui.UI.MainAdBarVisible());
  EXPECT_EQ(button.GetNode().Rect().AnchoredPosition(), sensitive.AdOffset());
  const auto screens = std::filesystem::current_path() / "screens" / "ads";
  std::filesystem::create_directories(screens);
  for (const ScreenSize size : kPhoneSizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    // Gives the layout frames to take up the new size before the picture is taken.
    ui.Harness.Frame(2);
    EXPECT_TRUE(ui.Harness.Screenshot(screens / ("AdBar_" + size.Name() + ".png")));
  }

  BannerSuppression dialog;
  // Begin gets no banner here, unlike in the tests above, and still reaches the one installed in
  // the UI manager, as the button's return shows.
  dialog.Begin();
  ui.Harness.Frame(2);
  EXPECT_EQ(button.GetNode().Rect().AnchoredPosition(), sensitive.CanonicalOffset())
      << "a full-screen dialog hides the bar";
  dialog.End();
  banner.reset();
  // The banner's destructor withdrew its own registration, so the UI manager keeps no dangling
  // pointer.
  EXPECT_EQ(ui.UI.MainAdBanner(), nullptr);
  // The configuration is held by GameState and not by this test, so it is cleared for the tests
  // that follow.
  GameState::SetRawAdPlatformConfiguration("");
}

}  // namespace
}  // namespace Vevidu::Game
