// From the lobby of the booted game: the home tab's teaser strip names the next basic and the next aspirational
// feature a player has still to open, each with the level it opens at. It follows the player's level from one
// visit to the next, passes over the features already open and goes once every teased feature is open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "engine/test/ScreenScan.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/FeatureTeaserButton.h"
#include "ui/widgets/FeatureTeaserHUD.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// What a teaser button reads.
struct Teased {
  std::string name;
  std::string level;
  bool operator==(const Teased&) const = default;
};

void PrintTo(const Teased& teased, std::ostream* out) { *out << teased.name << " / " << teased.level; }

class FeatureTeasersReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static FeatureTeaserHUD* Strip() {
    auto* home = dynamic_cast<HomeTabContent*>(Lobby()->HomeTabButton->Contents.Get());
    return home != nullptr ? home->FeatureTeaserHUD.Get() : nullptr;
  }
  // A button's texts once it has faded in on screen; none while it stays hidden.
  std::optional<Teased> Reads(const FeatureTeaserButton& button) const {
    if (!button.GetNode().ActiveInHierarchy()) return std::nullopt;
    EXPECT_TRUE(harness.Find(button.GetNode().Path()).Visible()) << button.GetNode().Name();
    return Teased{button.FeatureName->Text(), button.UnlocksAtLevel->Text()};
  }
  // The visit's prompts closed; a feature's first visit may lead to its own tab or screen, and the player comes
  // back to the home tab. Whether the home tab shows at last.
  bool BackOnTheHomeTab() {
    for (int visit = 0; visit < 3; ++visit) {
      CloseWhatTheVisitShows();
      if (Lobby() == nullptr) ShowTheLobby();
      if (Lobby()->HomeTabButton->IsActive()) return true;
      harness.Tap("**/TabBar/HomeTab");
    }
    return Lobby() != nullptr && Lobby()->HomeTabButton->IsActive();
  }
  // What a phone's accessibility scanner finds on the strip at each size: "check node: text" each.
  std::vector<std::string> ScannerFindingsOnTheStrip() {
    std::vector<std::string> found;
    for (const ScreenSize& size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      harness.SetScreenSize(size.width, size.height);
      harness.Frame(2);
      for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), {}))
        if (finding.node.find("/FeatureTeaserHUD") != std::string::npos)
          found.push_back(size.Name() + " " + finding.rule + " " + finding.node + ": " + finding.text);
    }
    harness.SetScreenSize(1080, 1920);
    harness.Frame(2);
    return found;
  }
  // Waits out the strip's fade: a shown button reaches full sight within a few seconds of the tab showing.
  void WaitForTheFade() {
    FramesUntil(
        [] {
          for (const FeatureTeaserButton* button : {Strip()->PrimaryButton.Get(), Strip()->AspirationButton.Get()}) {
            if (button->GetNode().ActiveInHierarchy() && button->Container->alpha < 1) return false;
          }
          return true;
        },
        3000);
  }
};

TEST_F(FeatureTeasersReachTest, TheHomeTabTeasesTheNextFeaturesByNameAndLevelAsThePlayerRises) {
  const Teased leagues{"Leagues", "Unlocks at level 20"};
  struct Case {
    int level;
    std::optional<Teased> basic;
    std::optional<Teased> aspirational;
    // The pictures of the visit, "" for none.
    const char* shot;
  };
  const std::vector<Case> cases{
      {1, Teased{"Events", "Unlocks at level 5"}, leagues, "home-feature-teasers"},
      // The events and the leaderboards open together: the teams come next.
      {5, Teased{"Teams", "Unlocks at level 8"}, leagues, ""},
      {8, Teased{"Reward ladder", "Unlocks at level 10"}, leagues, ""},
      {20, std::nullopt, std::nullopt, "home-feature-teasers-all-open"},
  };
  // A new player, past the tutorials so that no note stands over the home tab.
  BootHome();
  PastTheTutorials();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ReachLevel(c.level);
    ShowTheLobby();
    ASSERT_TRUE(BackOnTheHomeTab());
    ASSERT_NE(Strip(), nullptr) << "the home tab holds the strip";
    WaitForTheFade();
    EXPECT_EQ(Reads(*Strip()->PrimaryButton), c.basic);
    EXPECT_EQ(Reads(*Strip()->AspirationButton), c.aspirational);
    if (c.basic || c.aspirational) EXPECT_THAT(ScannerFindingsOnTheStrip(), ::testing::IsEmpty());
    if (*c.shot == '\0') continue;
    // A prompt the visit shows late closed first, so that the picture shows the tab.
    CloseWhatTheVisitShows();
    ShootAtEachSize(c.shot);
  }
}

}  // namespace
}  // namespace Vevidu::Game
