// From the lobby by taps: the leagues tab's table frames the player's picture in their tier and shows the tier's
// badge beside it.

#include <gtest/gtest.h>

#include <string>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "common/view/PlayerProfile.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/Image.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueBadgeView.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueProfileFrame.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "player/ports/IGameLeagueManager.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open the leagues.
constexpr int kLeaguesOpen = 20;

class LeagueWidgetsReachTest : public Testing::LobbyOnLocalServices {
 protected:
  // The table's row of the player, once the table has it; null for none.
  LeagueLeaderboardCell* MyRow() {
    LeagueLeaderboardCell* found = nullptr;
    FramesUntil(
        [&] {
          for (LeagueLeaderboardCell* cell : Lobby()->GetNode().GetComponentsInChildren<LeagueLeaderboardCell>()) {
            const StateSwitch* who = cell->PlayeStateSwitch.Get();
            if (cell->GetNode().ActiveInHierarchy() && who != nullptr && who->State() == "me") found = cell;
          }
          return found != nullptr;
        },
        6000);
    return found;
  }
  // That node itself: rows recycled from one template share their paths.
  Engine::NodeQuery Query(Engine::Node& node) const {
    return Engine::NodeQuery({&node}, [this] { return &harness.Shown(); });
  }
  static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
  }
};

TEST_F(LeagueWidgetsReachTest, TheLeaguesTabFramesThePlayersPictureInTheirTierWithTheTiersBadgeBesideIt) {
  ASSERT_NO_FATAL_FAILURE(BootToTheLobbyInALeagueAt(kLeaguesOpen));
  // The profile the frame reads learns of the league from the services' next session: the league's own reply
  // does not tell it.
  BootHome();
  ASSERT_TRUE(FramesUntil([&] { return ServiceLocator::Leagues()->IsRegistered(); }, 3000));
  ASSERT_FALSE(ServiceLocator::Profiles()->Me().CurrentLeague.empty()) << "the new session's profile has a tier";
  ShowTheLobby();
  CloseWhatTheVisitShows();
  ASSERT_TRUE(harness.Tap("**/TabBar/LeaguesTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->LeaguesTabButton->IsActive(); }, 120));
  CloseWhatTheVisitShows();
  const Services::Social::LeagueTier* tier = context->Leagues->CurrentTier();
  ASSERT_NE(tier, nullptr);

  LeagueLeaderboardCell* mine = MyRow();
  ASSERT_NE(mine, nullptr) << "the table has the player's row";
  LeagueProfileFrame* frame = mine->Frame.Get();
  LeagueBadgeView* badge = mine->Badge.Get();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(badge, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return Query(frame->GetNode()).Visible(); }, 300)) << "the frame shows";
  EXPECT_EQ(frame->Sprite->GetSprite(),
            Engine::Assets::Main().LoadSprite(std::string(LeagueProfileFrame::FrameFolder) + tier->Id))
      << "in the player's tier " << tier->Id;
  ASSERT_TRUE(Query(badge->GetNode()).Visible()) << "the badge shows";
  ASSERT_EQ(badge->GetNode().Children().size(), 1u) << "one badge, drawn for the tier";

  // Around the picture, and the badge on its edge.
  Engine::Node* picture = mine->PlayerProfile->pictureContainer.Get();
  ASSERT_NE(picture, nullptr);
  const Engine::Rect framed = Query(frame->GetNode()).ScreenRect();
  const Engine::Rect pictured = Query(*picture).ScreenRect();
  EXPECT_LE(framed.x, pictured.x);
  EXPECT_GE(framed.XMax(), pictured.XMax());
  EXPECT_LE(framed.y, pictured.y);
  EXPECT_GE(framed.YMax(), pictured.YMax());
  EXPECT_TRUE(Overlap(Query(badge->GetNode()).ScreenRect(), framed)) << "beside the picture";

  // Only the player's row carries the badge.
  for (LeagueLeaderboardCell* cell : Lobby()->GetNode().GetComponentsInChildren<LeagueLeaderboardCell>()) {
    if (cell == mine || !cell->GetNode().ActiveInHierarchy() || cell->Badge.Get() == nullptr) continue;
    EXPECT_FALSE(cell->Badge->GetNode().ActiveInHierarchy()) << cell->GetNode().Path();
  }
  ShootAtEachSize("league-frame-and-badge");
}

}  // namespace
}  // namespace Vevidu::Game
