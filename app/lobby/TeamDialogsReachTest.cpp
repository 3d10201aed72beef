// From the lobby of the booted game, by taps: the feature bar's team button
// leads to the creation of a team on the social service; its leader's info
// button opens the leaders' layout of the team's information, and the chat's
// message button opens the keyboard whose text reaches the team's chat.
// Another player's team recommended in the find tab opens its information,
// whose join makes the player a member; as an officer the player opens the
// admin dialog of a team mate's row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "features/teams/TeamCell.h"
#include "features/teams/TeamMemberCell.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamEnums.h"
#include "services/social/teams/TeamManager.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/TeamStore.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open the teams.
constexpr int kTeamsOpen = 10;
// A bot of the services' seed, which leads the seeded team.
constexpr std::int64_t kSeededBot = 9000000001;
constexpr std::int64_t kAppId = 7001;
constexpr const char* kSeededTeam = "Badgers";
using Services::Social::TeamRole;

class TeamDialogsReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static bool Shows(const char* dialog) { return TopDialog() != nullptr && TopDialog()->TypeName() == dialog; }
  static std::string TopName() { return TopDialog() != nullptr ? std::string(TopDialog()->TypeName()) : "no dialog"; }
  const Services::Social::Team* MyTeam() const { return context->Social->Teams()->MyTeam().get(); }
  // Types `text` into the field at `path` through the screen keyboard it opens.
  bool TypeInto(const std::string& path, const std::string& text) {
    if (!harness.Tap(path) || !FramesUntil([&] { return harness.Keyboard().IsOpen(); }, 120)) return false;
    harness.Keyboard().Type(text);
    harness.Keyboard().PressDone();
    harness.Frame(2);
    return true;
  }
  // An open team of another player on the social service.
  void SeedAnotherPlayersTeam() {
    bed.Host().Store().Transact([](sqlite3* db) {
      Tools::LocalServices::TeamStore teams(db);
      const std::int64_t id = teams.AddTeam({.AppId = kAppId,
                                             .Name = kSeededTeam,
                                             .Emblem = "emblem_acorn",
                                             .Language = "en-US",
                                             .JoinPolicy = 0,
                                             .MaxCapacity = 30});
      teams.AddMember(id, {.PlayerId = kSeededBot, .Role = static_cast<std::int64_t>(TeamRole::Admin)});
    });
  }
  void PromoteThePlayer() {
    const std::int64_t me = context->Social->Profiles()->Me().PlayerId;
    bed.Host().Store().Transact([me](sqlite3* db) {
      Tools::LocalServices::TeamStore(db).SetRole(me, static_cast<std::int64_t>(TeamRole::Officer));
    });
  }
  bool OpenTheTeamDialog() {
    const std::string button = "**/FeatureBarCanvas/**/Buttons/TeamButton/Face";
    return FramesUntil([&] { return harness.Find(button).Visible(); }, 600) && harness.Tap(button) &&
           FramesUntil([] { return Shows("TeamDialog"); }, 3000);
  }
  // The showing row of the team named `name` in the dialog's lists, "" for none.
  std::string TeamRow(const BaseDialog& dialog, const std::string& name) const {
    for (TeamCell* cell : dialog.GetNode().GetComponentsInChildren<TeamCell>()) {
      std::string path = cell->GetNode().Path() + "/Background";
      if (cell->CurrTeam.TeamName == name && harness.Find(path).Visible()) return path;
    }
    return {};
  }
  // The roster row of another member whose name starts with `name`, null for none. The roster's rows share
  // their paths, so the row is its node.
  static Engine::Node* MateRow(const BaseDialog& dialog, const std::string& name) {
    for (TeamMemberCellDetails* row : dialog.GetNode().GetComponentsInChildren<TeamMemberCellDetails>()) {
      if (row->GetNode().Name() != "OtherDetails" || !row->ScreenName || !row->GetNode().ActiveInHierarchy()) continue;
      if (row->ScreenName->Text().rfind(name, 0) == 0) return &row->GetNode();
    }
    return nullptr;
  }
  // Taps the middle of `node` when nothing covers it, as `Harness::Tap` does by a path.
  bool TapNode(Engine::Node& node) {
    const Engine::Vec2 centre =
        Engine::NodeQuery({&node}, static_cast<const Engine::DrawList*>(nullptr)).ScreenRect().Center();
    Engine::Node* hit = Engine::EventSystem::Main().TopHit(centre);
    if (hit == nullptr || (hit != &node && !hit->IsChildOf(node))) return false;
    harness.PointerDown(centre);
    harness.PointerUp(centre);
    return true;
  }
  static std::vector<std::string> RosterNames(const BaseDialog& dialog) {
    std::vector<std::string> names;
    for (TeamMemberCellDetails* row : dialog.GetNode().GetComponentsInChildren<TeamMemberCellDetails>()) {
      if (row->ScreenName && row->GetNode().ActiveInHierarchy())
        names.push_back(row->GetNode().Name() + ":" + row->ScreenName->Text());
    }
    return names;
  }
  // Whether a label under `dialog` shows `text`.
  static bool ShowsText(const BaseDialog& dialog, const std::string& text) {
    for (Engine::Label* label : dialog.GetNode().GetComponentsInChildren<Engine::Label>()) {
      if (label->GetNode().ActiveInHierarchy() && label->Text().find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(TeamDialogsReachTest, ACreatedTeamsInfoShowsTheLeadersLayoutAndItsChatTakesAMessageFromTheKeyboard) {
  BootToTheLobbyAt(kTeamsOpen);
  ASSERT_EQ(MyTeam(), nullptr);
  const std::string button = "**/FeatureBarCanvas/**/Buttons/TeamButton/Face";
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(button).Visible(); }, 600));
  ASSERT_TRUE(harness.Tap(button));
  ASSERT_TRUE(FramesUntil([] { return Shows("TeamDialog"); }, 3000)) << TopName();
  BaseDialog* teamDialog = TopDialog();
  std::string team = teamDialog->GetNode().Path() + "/**/";

  ASSERT_TRUE(FramesUntil([&] { return TapShowing(team + "CreateTeamButton"); }, 600));
  ASSERT_TRUE(FramesUntil([] { return Shows("CreateEditTeamDialog"); }, 600)) << TopName();
  const std::string create = TopDialog()->GetNode().Path() + "/**/";
  constexpr const char* kTeamName = "Otters";
  ASSERT_TRUE(TypeInto(create + "TeamNameInput", kTeamName));
  ASSERT_TRUE(TapShowing(create + "CreateButton"));
  // The team dialog opens again on the new team.
  ASSERT_TRUE(FramesUntil([&] { return MyTeam() != nullptr && Shows("TeamDialog"); }, 5000)) << TopName();
  teamDialog = TopDialog();
  team = teamDialog->GetNode().Path() + "/**/";
  EXPECT_EQ(MyTeam()->TeamName, kTeamName);

  ASSERT_TRUE(FramesUntil([&] { return TapShowing(team + "TabButtons/MyTeam"); }, 600))
      << "the new team's dialog settles";
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(team + "InfoButton"); }, 600));
  ASSERT_TRUE(FramesUntil([] { return Shows("TeamInfoDialog"); }, 600)) << TopName();
  BaseDialog* info = TopDialog();
  EXPECT_TRUE(FramesUntil([&] { return ShowsText(*info, kTeamName); }, 600)) << "the info names the team";
  EXPECT_TRUE(harness.Find(info->GetNode().Path() + "/**/EditButton").Visible()) << "the leader may edit the team";
  FramesUntil([] { return false; }, 60);
  Shoot("team-info-leader");
  ASSERT_TRUE(TapShowing(info->GetNode().Path() + "/**/CloseButton"));
  ASSERT_TRUE(FramesUntil([&] { return TopDialog() == teamDialog; }, 600)) << TopName();

  ASSERT_TRUE(FramesUntil([&] { return TapShowing(team + "TabButtons/ChatTab"); }, 600));
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(team + "MessageButton"); }, 600));
  ASSERT_TRUE(FramesUntil([] { return Shows("FullScreenKeyboardDialog"); }, 600)) << TopName();
  ASSERT_TRUE(FramesUntil([&] { return harness.Keyboard().IsOpen(); }, 600)) << "the dialog opens the keyboard";
  Shoot("team-chat-keyboard");
  constexpr const char* kMessage = "Hello, Otters";
  harness.Keyboard().Type(kMessage);
  harness.Keyboard().PressDone();
  ASSERT_TRUE(FramesUntil([&] { return TopDialog() == teamDialog; }, 600)) << TopName();
  EXPECT_TRUE(FramesUntil([&] { return ShowsText(*teamDialog, kMessage); }, 3000)) << "the chat shows the message";
  Shoot("team-chat-message");

  ASSERT_TRUE(TapShowing(teamDialog->GetNode().Path() + "/**/Header/CloseButton"));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600)) << TopName();
  EXPECT_NE(Lobby(), nullptr);
}

TEST_F(TeamDialogsReachTest, ARecommendedTeamsInfoJoinsItAndAnOfficerOpensATeamMatesAdminDialog) {
  BootToTheLobbyAt(kTeamsOpen);
  SeedAnotherPlayersTeam();
  ASSERT_TRUE(OpenTheTeamDialog()) << TopName();
  std::string row;
  ASSERT_TRUE(FramesUntil([&] { return !(row = TeamRow(*TopDialog(), kSeededTeam)).empty(); }, 3000))
      << "the find tab recommends the team";
  // A row drawn this frame takes its touches once its texts have started.
  ASSERT_TRUE(FramesUntil([&] { return harness.Tap(row); }, 60));
  ASSERT_TRUE(FramesUntil([] { return Shows("TeamInfoDialog"); }, 600)) << TopName();
  BaseDialog* info = TopDialog();
  const std::string panel = info->GetNode().Path() + "/**/";
  EXPECT_TRUE(FramesUntil([&] { return ShowsText(*info, kSeededTeam); }, 600));
  EXPECT_TRUE(harness.Find(panel + "EditButton").All().empty()) << "a visitor's layout offers no editing";
  FramesUntil([] { return false; }, 60);
  Shoot("team-info-visitor");
  ASSERT_TRUE(TapShowing(panel + "JoinButton"));
  ASSERT_TRUE(FramesUntil([&] { return MyTeam() != nullptr && TopDialog() != info; }, 5000)) << TopName();
  EXPECT_EQ(MyTeam()->TeamName, kSeededTeam);
  EXPECT_EQ(MyTeam()->GetRole(context->Social->Profiles()->Me().PlayerId), TeamRole::Member);
  ASSERT_TRUE(FramesUntil([] { return Shows("TeamDialog"); }, 600)) << TopName();
  TopDialog()->Close();
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600)) << TopName();

  // Made an officer by the leader, as the service tells the team at its next reading.
  PromoteThePlayer();
  ASSERT_TRUE(Await(context->Social->Teams()->RefreshMyTeam()));
  ASSERT_TRUE(OpenTheTeamDialog()) << TopName();
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(TopDialog()->GetNode().Path() + "/**/TabButtons/MyTeam"); }, 600));
  Engine::Node* mate = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (mate = MateRow(*TopDialog(), "Mossby")) != nullptr; }, 3000))
      << "the roster shows the leader: " << ::testing::PrintToString(RosterNames(*TopDialog()));
  ASSERT_TRUE(FramesUntil([&] { return TapNode(*mate); }, 60));
  ASSERT_TRUE(FramesUntil([] { return Shows("EditTeamMemberDialog"); }, 600)) << TopName();
  BaseDialog* admin = TopDialog();
  EXPECT_TRUE(FramesUntil([&] { return ShowsText(*admin, "Mossby"); }, 600)) << "the dialog names the team mate";
  FramesUntil([] { return false; }, 60);
  Shoot("team-member-admin");
  ASSERT_TRUE(TapShowing(admin->GetNode().Path() + "/**/OkButton"));
  ASSERT_TRUE(FramesUntil([] { return Shows("TeamDialog"); }, 600)) << TopName();
}

}  // namespace
}  // namespace Vevidu::Game
