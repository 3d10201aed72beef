// From the lobby of the booted game, by taps: a new player who took a minute over the lobby's first visit collects
// its gift, the first command after the ad bar's pacing allows it. The lobby then keeps the banner's space only
// while a banner shows there: the tab bar stands on the banner or on the bottom edge, and the row of buttons above
// it covers no row of the match list, at the window's size and at the phones'; the temple stands on the banner with
// nothing of it under the banner or covered, and a dialog stands on the banner: the settings dialog's close button
// lies clear of it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/StartupContext.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "features/lobby/LobbyMatchCellView.h"
#include "features/tutorials/TutorialTextLayout.h"
#include "platform/ads/BannerBar.h"
#include "services/social/BotManager.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/MatchManager.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/PhoneScreens.h"

namespace Vevidu::Game {
namespace {

struct BannerCase {
  const char* name;
  // The stand-in's fill rate for every ad: 0 answers each banner load with no fill.
  float fillRate;
  bool bannerShows;
};

constexpr BannerCase kBannerCases[] = {
    {"Filled", 1.0F, true},
    {"NeverFilled", 0.0F, false},
};

// The buttons along the bottom of the home tab, above the tab bar.
constexpr const char* kFixedRow[] = {"NewGameButton", "SettingsButton", "PrizeWheelPill", "BottomLeftPills",
                                     "DailyLeaderboardPill"};

// Half a pixel of rounding either way.
constexpr float kSlack = 0.5F;

class AdBarReachTest : public Testing::LobbyOnLocalServices, public ::testing::WithParamInterface<BannerCase> {
 protected:
  AdBarReachTest() {
    prepare = [](StartupContext& startup) {
      // Where no consent is asked the ads load from the start.
      startup.ConsentSettings.inRegulatedRegion = false;
      startup.AdsSettings.fillRate = GetParam().fillRate;
    };
  }

  // A match of the service against a bot, for the list to show a row of.
  void AMatchAgainstABot() {
    const auto& bots = context->Social->Bots()->BotPlayerIds();
    ASSERT_FALSE(bots.empty());
    const auto made = Await(context->Social->Matches()->CreateCustomMatch(bots.front(), "custom", true, "", "Default",
                                                                          std::nullopt, 0, "", "", ""));
    ASSERT_TRUE(made != nullptr && made->NewMatch != nullptr);
    match_ = made->NewMatch->UniqueId;
  }

  std::string match_;

  // The tutorial's note on screen, or null.
  TutorialTextLayout* ShownNote() const {
    for (Engine::Node* root : Engine::World::Main().Roots()) {
      for (TutorialTextLayout* note : root->GetComponentsInChildren<TutorialTextLayout>()) {
        if (note->ContinueButton && harness.Find(note->ContinueButton->GetNode().Path()).Visible()) return note;
      }
    }
    return nullptr;
  }
  // The first visit's notes read on by their buttons until its gift's dialog shows.
  void ReadTheIntroUpToTheGift() {
    while (FramesUntil([&] { return TopDialog() != nullptr || ShownNote() != nullptr; }, 3000)) {
      if (TopDialog() != nullptr) return;
      TutorialTextLayout* note = ShownNote();
      harness.Tap(note->ContinueButton->GetNode().Path());
      FramesUntil([&] { return ShownNote() != note; }, 60);
    }
  }
  void CollectTheGift() {
    BaseDialog* gift = TopDialog();
    ASSERT_NE(gift, nullptr) << "the first visit ends with its gift";
    ASSERT_TRUE(FramesUntil([&] { return TapShowing(gift->GetNode().Path() + "/**/Collect"); }, 600));
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() != gift; }, 600));
  }

  // Boots to the lobby with a match in its list and the ad bar up, no dialog showing.
  void TheLobbyWithTheAdBarUp() {
    BootHome();
    ASSERT_NO_FATAL_FAILURE(AMatchAgainstABot());
    ShowTheLobby();
    ReadTheIntroUpToTheGift();
    // The ad bar's pacing lets it show a minute after the start.
    harness.Advance(65);
    ASSERT_NO_FATAL_FAILURE(CollectTheGift());
    IAdBanner* adBar = UIManager::Installed()->MainAdBanner();
    ASSERT_NE(adBar, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return adBar->IsVisible(); }, 600)) << "the gift's claim puts the ad bar up";
    // Long enough for the banner's load to answer.
    FramesUntil([] { return false; }, 120);
    ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  }

  // The stand-in's banner where it shows, none while it shows nothing.
  std::optional<Engine::Rect> ShownBanner() const {
    const std::string glob = std::string("**/") + Platform::Ads::BannerBar::RootName + "/Bar";
    for (Engine::Node* bar : harness.Find(glob).All()) {
      if (harness.Find(bar->Path()).Visible()) return harness.Find(bar->Path()).ScreenRect();
    }
    return std::nullopt;
  }
  // What each shown row of the match list draws, as far as the list's viewport lets it show.
  std::vector<std::pair<std::string, Engine::Rect>> MatchRowsDrawn() const {
    std::vector<std::pair<std::string, Engine::Rect>> drawn;
    for (LobbyMatchCellView* row : Lobby()->GetNode().GetComponentsInChildren<LobbyMatchCellView>()) {
      if (!row->GetNode().ActiveInHierarchy()) continue;
      const std::string path = row->GetNode().Path();
      std::optional<Engine::Rect> extent;
      for (const Engine::DrawItem& item : harness.Shown().items) {
        if (item.alpha <= 0 || (item.nodePath != path && !item.nodePath.starts_with(path + "/"))) continue;
        const Engine::Rect seen = item.clip ? Engine::Rect::Intersect(item.bounds, *item.clip) : item.bounds;
        if (seen.width <= 0 || seen.height <= 0) continue;
        extent = extent ? Engine::Rect::FromMinMax(
                              {std::min(extent->XMin(), seen.XMin()), std::min(extent->YMin(), seen.YMin())},
                              {std::max(extent->XMax(), seen.XMax()), std::max(extent->YMax(), seen.YMax())})
                        : seen;
      }
      if (extent) drawn.emplace_back(path, *extent);
    }
    return drawn;
  }

  void ExpectTheLobbyLaidOutAt(const ScreenSize& size) {
    const std::string where = std::string(GetParam().name) + " at " + size.Name();
    const Engine::Rect bar = harness.Find("**/Lobby/TabBar").ScreenRect();
    const std::optional<Engine::Rect> banner = ShownBanner();
    // Screen pixels run up from the bottom edge.
    EXPECT_EQ(banner.has_value(), GetParam().bannerShows) << where;
    if (banner) {
      EXPECT_NEAR(banner->YMin(), 0, kSlack) << "the banner lies along the bottom edge " << where;
      EXPECT_NEAR(bar.YMin(), banner->YMax(), kSlack) << "the tab bar stands on the banner " << where;
    } else {
      EXPECT_NEAR(bar.YMin(), 0, kSlack) << "the tab bar touches the bottom edge " << where;
    }
    // Where the list shows its rows, and its match's row scrolled into sight there.
    const Engine::Rect viewport = harness.Find("**/Panels/Home/MatchList/Viewport").ScreenRect();
    EXPECT_FALSE(Overlap(viewport, bar)) << "the list and the tab bar " << where;
    const auto rows = MatchRowsDrawn();
    EXPECT_FALSE(rows.empty()) << "the list shows the match " << where;
    for (const char* name : kFixedRow) {
      Engine::Node* button = harness.Find(std::string("**/Panels/Home/") + name).All().front();
      if (!button->ActiveInHierarchy()) continue;
      const Engine::Rect rect = harness.Find(button->Path()).ScreenRect();
      EXPECT_FALSE(Overlap(rect, bar)) << name << " and the tab bar " << where;
      EXPECT_FALSE(Overlap(rect, viewport)) << name << " and the list " << where;
      if (banner) EXPECT_FALSE(Overlap(rect, *banner)) << name << " and the banner " << where;
      for (const auto& [row, drawn] : rows)
        EXPECT_FALSE(Overlap(rect, drawn)) << name << " covers " << row << " " << where;
    }
  }
};

TEST_P(AdBarReachTest, TheLobbyAfterTheFirstGiftKeepsTheBannersSpaceOnlyWhileABannerShows) {
  ASSERT_NO_FATAL_FAILURE(TheLobbyWithTheAdBarUp());

  std::vector<ScreenSize> sizes = {{540, 960}};
  sizes.insert(sizes.end(), std::begin(kPhoneSizes), std::end(kPhoneSizes));
  std::filesystem::create_directories("test-out");
  for (const ScreenSize& size : sizes) {
    harness.SetScreenSize(size.width, size.height);
    harness.Frame(2);
    ScrollTo(match_);
    harness.Frame(30);
    ExpectTheLobbyLaidOutAt(size);
    const std::string name = std::string("lobby-ad-bar-") + GetParam().name + "-" + size.Name() + ".png";
    EXPECT_TRUE(harness.Screenshot("test-out/" + name)) << name;
  }
  harness.SetScreenSize(1080, 1920);

  // The temple, reached from the bar, stands on the banner or on the bottom edge, and nothing of it is covered or
  // lies beneath the banner or the scene's own; back in the lobby the banner still shows.
  const std::string build = "**/FeatureBarCanvas/**/Buttons/DecorationButton/Button";
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(build).Visible(); }, 600));
  ASSERT_TRUE(harness.Tap(build));
  ASSERT_TRUE(
      FramesUntil([] { return ActiveScreen() != nullptr && ActiveScreen()->TypeName() == "TempleScreenView"; }, 3000));
  CloseWhatTheVisitShows();
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  for (const ScreenSize& size : sizes) {
    harness.SetScreenSize(size.width, size.height);
    harness.Frame(30);
    const std::string name = std::string("temple-ad-bar-") + GetParam().name + "-" + size.Name() + ".png";
    EXPECT_TRUE(harness.Screenshot("test-out/" + name)) << name;
    std::vector<std::string> covered;
    for (const auto& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), table.RulesFor("**"))) {
      if (finding.rule == "covered" || finding.rule == "covers-text" || finding.rule == "under-bar")
        covered.push_back(finding.node + ": " + finding.text);
    }
    EXPECT_THAT(covered, ::testing::IsEmpty()) << size.Name();
    const std::optional<Engine::Rect> banner = ShownBanner();
    EXPECT_EQ(banner.has_value(), GetParam().bannerShows) << size.Name();
    const Engine::Rect temple = harness.Find(ActiveScreen()->GetNode().Path()).ScreenRect();
    EXPECT_NEAR(temple.YMin(), banner ? banner->YMax() : 0, kSlack)
        << "the temple stands on the banner or on the bottom edge at " << size.Name();
  }
  harness.SetScreenSize(1080, 1920);
  ActiveScreen()->Back();
  ASSERT_TRUE(
      FramesUntil([] { return ActiveScreen() != nullptr && ActiveScreen()->TypeName() != "TempleScreenView"; }, 600));
  IAdBanner* adBar = UIManager::Installed()->MainAdBanner();
  ASSERT_NE(adBar, nullptr);
  EXPECT_TRUE(FramesUntil([&] { return adBar->IsVisible(); }, 600)) << "the lobby's banner still shows";
}

// A dialog stands on the banner too: the settings dialog's close button, low on its panel at the small window, lies
// clear of the banner, and its underlay still covers the whole screen, the banner's strip with it.
TEST_P(AdBarReachTest, ADialogStandsOnTheBannerWhileItShows) {
  ASSERT_NO_FATAL_FAILURE(TheLobbyWithTheAdBarUp());
  harness.SetScreenSize(540, 960);
  harness.Frame(2);
  ASSERT_TRUE(TapShowing("**/Panels/Home/SettingsButton"));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "SettingsDialog"; }, 600));
  harness.Frame(30);
  EXPECT_TRUE(harness.Screenshot(std::string("test-out/settings-ad-bar-") + GetParam().name + "-540x960.png"));
  const std::string dialog = TopDialog()->GetNode().Path();
  const Engine::Rect close = harness.Find(dialog + "/Panel/CloseButton").ScreenRect();
  const Engine::Rect panel = harness.Find(dialog + "/Panel").ScreenRect();
  const Engine::Rect underlay = harness.Find(dialog + "/Underlay").ScreenRect();
  const std::optional<Engine::Rect> banner = ShownBanner();
  ASSERT_EQ(banner.has_value(), GetParam().bannerShows);
  if (banner) {
    EXPECT_FALSE(Overlap(close, *banner)) << "the close button and the banner";
    EXPECT_FALSE(Overlap(panel, *banner)) << "the panel and the banner";
  }
  std::vector<std::string> underTheBanner;
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  for (const auto& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), table.RulesFor("**"))) {
    if (finding.rule == "under-bar") underTheBanner.push_back(finding.node + ": " + finding.text);
  }
  EXPECT_THAT(underTheBanner, ::testing::IsEmpty());
  EXPECT_NEAR(underlay.YMin(), 0, kSlack) << "the underlay reaches the bottom edge";
  EXPECT_NEAR(underlay.YMax(), 960, kSlack) << "the underlay reaches the top edge";
  harness.SetScreenSize(1080, 1920);
}

INSTANTIATE_TEST_SUITE_P(Banners, AdBarReachTest, ::testing::ValuesIn(kBannerCases),
                         [](const ::testing::TestParamInfo<BannerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Vevidu::Game
