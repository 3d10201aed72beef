// From the booted lobby with every feature of the feature bar open: its buttons in two rows, each a finger's tap
// with its texts readable and clear of each other, and the home tab's row under the bar, at the window's size and
// at the phones'.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "features/lobby/HomeTabContent.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "player/ports/IGameLeagueManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/FeatureBar.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open every feature of the bar, the league too.
constexpr int kEveryBarFeature = 20;
constexpr ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
// The buttons every such player has; the offers show only while an offer runs.
const std::vector<std::string> kButtons = {
    "AdLadderButton",     "EventHud",  "DailyBonusButton",   "DailyBonusRvLadderButton", "TeamButton",
    "LeaderboardsButton", "LeagueHud", "AchievementsButton", "DecorationButton"};

class FeatureBarReachTest : public Testing::LobbyOnLocalServices {
 protected:
  bool Shows(const std::string& button) const {
    return harness.Find("**/FeatureBarCanvas/**/Buttons/" + button).Visible();
  }
  // The findings of every check that name the bar, its controls or what takes their taps.
  std::vector<std::string> BarFindings() {
    std::vector<std::string> bar;
    for (std::string& line : EveryScreenFinding(harness)) {
      if (line.find("FeatureBarCanvas") != std::string::npos) bar.push_back(std::move(line));
    }
    return bar;
  }
};

TEST_F(FeatureBarReachTest, TheFullestBarHoldsEveryButtonAtAFingersTapOverTheHomeTabsRow) {
  ASSERT_NO_FATAL_FAILURE(BootToTheLobbyInALeagueAt(kEveryBarFeature));
  // The next visit to the lobby, its home tab, as a player who comes back.
  BootHome();
  ASSERT_TRUE(FramesUntil([&] { return ServiceLocator::Leagues()->IsRegistered(); }, 3000));
  ASSERT_NO_FATAL_FAILURE(ShowTheHomeTab());
  for (const std::string& button : kButtons) {
    EXPECT_TRUE(FramesUntil([&] { return Shows(button); }, 600)) << button << " shows";
  }
  FeatureBar* bar = GameState::FeatureBar();
  ASSERT_NE(bar, nullptr);
  HomeTabContent* home = Lobby()->GetNode().GetComponentInChildren<HomeTabContent>();
  ASSERT_NE(home, nullptr);
  for (const ScreenSize& size : kSizes) {
    SCOPED_TRACE(size.Name());
    harness.SetScreenSize(size.width, size.height);
    FramesUntil([] { return false; }, 30);
    EXPECT_THAT(BarFindings(), ::testing::IsEmpty());
    EXPECT_GT(bar->DropBelowOneRow(), 0) << "a second row";
    const Engine::Rect frame = harness.Find("**/FeatureBarCanvas/**/Visuals/ThinFormat").ScreenRect();
    for (const Engine::Ref<Engine::Node>& node : home->UnderFeatureBar) {
      const Engine::NodeQuery under = harness.Find(node->Path());
      if (!under.Visible()) continue;
      EXPECT_LE(under.ScreenRect().YMax(), frame.YMin() + 0.5F) << node->Name() << " stands under the bar";
    }
    for (const std::string& button : kButtons) EXPECT_TRUE(Shows(button)) << button;
  }
  ShootAtEachSize("feature-bar-fullest");
}

}  // namespace
}  // namespace Vevidu::Game
