/*
 * Signs a test player in against scripted replies, opens a team dialog and lets the test read back
 * what it posted, spent and reported. The fixture's constructor registers commands and templates
 * and fills phrases, wallet and level; SignIn then puts the team and profile managers into the
 * ServiceLocator, so it comes before a dialog that needs them. Open waits through Shown for the
 * dialog, and Finish drives a task to its end. Results are read from behind, TeamPosts and Coins,
 * while the free helpers build the JSON and summaries the tests feed in.
 */
#pragma once

// Test support: the team dialogs over a signed-in social client on a
// loopback peer, with the player's content and a headless UI. Use it for the
// tests of the team dialogs, lists and buttons.

#include <gtest/gtest.h>

#include "features/teams/CreateEditTeamDialog.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/UpdateManager.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "engine/net/TestHttpServer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/teams/EditTeamMemberDialog.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamDialog.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamDialog.h"
#include "features/teams/TeamDialogTemplates.h"
#include "features/teams/TeamEmblemOptionCell.h"
#include "features/teams/TeamEmblemSelectionDialog.h"
#include "features/teams/TeamInfoDialog.h"
#include "features/teams/TeamsTestContent.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamEnums.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamSummary.h"
#include "services/social/teams/testing/TeamObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game::TeamsTesting {

using Common::JsonValue;
using Content = Testing::TeamsTestContent;
namespace TeamObjects = Services::Social::TeamObjects;

// The sign-in reply and the rosters use this same id, so the social player and the PlayerTestBed's
// player are one.
constexpr std::int64_t kMe = PlayerTestBed::PlayerId;

// The path hangs on the working directory of the test run. A directory that already exists is kept
// with its contents.
inline std::filesystem::path Screens() {
  auto directory = std::filesystem::current_path() / "screens" / "teams";
  std::filesystem::create_directories(directory);
  return directory;
}

// Takes the blocks by value, so the caller's JSON stays as it was. Without an argument the body
// holds just the two status fields.
inline std::string Ok(JsonValue blocks = JsonValue::object()) {
  blocks["Successful"] = true;
  blocks["ErrorCode"] = 0;
  return blocks.dump();
}

// Refused(12) gives {"Successful":false,"ErrorCode":12}, with no further blocks.
inline std::string Refused(std::int32_t code) {
  return R"({"Successful":false,"ErrorCode":)" + std::to_string(code) + "}";
}

// What the dialog told the team dialog behind it.
class RecordingTeamDialog : public ITeamDialog {
 public:
  void OnNewTeamJoined(const Services::Social::TeamSummary&) override { calls.emplace_back("joined"); }
  void OnNewTeamCreated(const std::string& teamName) override { calls.push_back("created " + teamName); }
  void OnTeamUpdated() override { calls.emplace_back("updated"); }
  void OnTeamLeft() override { calls.emplace_back("left"); }
  void ReloadTeam() override { calls.emplace_back("reload"); }
  void CloseTeamDialog() override { calls.emplace_back("close"); }

  // Kept in the order the calls came, so a test can check the sequence too; a creation carries its
  // name, as in "created Otters".
  std::vector<std::string> calls;
};

class TeamDialogsTest : public ::testing::Test {
 protected:
  explicit TeamDialogsTest(bool raster = false, Content::Options options = {})
      : bed(Content::Pack(options)), ui(Engine::HarnessConfig{.raster = raster}) {
    TeamCommands::Register(bed.Registry);
    RegisterTeamDialogTemplates();
    // Each of these phrases is its own key, so a test compares a shown text with the key and does
    // not depend on wording.
    for (const char* key :
         {"guild_error_team_name_empty", "guild_error_team_name_too_short", "guild_error_team_name_too_long",
          "guild_error_team_name_profane", "guild_error_team_name_changed_too_frequently", "guild_create_header",
          "guild_edit_header", "guild_join_min_level_any"}) {
      localizer.SetPhrase(Common::Loc::GeneralSheet, key, key);
    }
    // This phrase keeps its placeholder, since the level put into it is part of what the label
    // shows.
    localizer.SetPhrase(Common::Loc::GeneralSheet, "guild_join_min_level_plus", "level {levelAmount}+");
    (*bed.Record().mutable_wallet())[Content::Coins] = 100;
    bed.Record().set_highest_level_completed(12);
  }
  // The body runs before the members are destroyed, so the locator lets go of its raw pointers
  // while their targets still stand. The team manager goes next, ahead of the UpdateManager.
  ~TeamDialogsTest() override {
    ServiceLocator::SetProfiles(nullptr);
    ServiceLocator::SetTeams(nullptr);
    teams.reset();
    Common::UpdateManager::DestroyInstance();
  }

  // `registered`: the player has a membership record with the team service.
  void SignIn(JsonValue myTeam = nullptr, bool registered = false) {
    JsonValue blocks = {
        {"TeamConfiguration", {{"MaxGuildSizeDefault", 20}}},
        {"TeamEmblemOptions", {"emblem_acorn", "emblem_anchor", "emblem_comet", "emblem_lantern", "emblem_thistle"}},
        {"CurrentPlayer", {{"PlayerId", kMe}, {"AppId", 5}, {"ScreenName", "Me#41"}, {"AvatarUrl", "Avatar:Cat"}}}};
    if (registered) blocks["CurrentPlayer"]["TeamMemberState"] = JsonValue::object();
    // A null team, the default, signs in a player without one: the reply then has neither GuildId
    // nor MyTeam.
    if (!myTeam.is_null()) {
      // The id is read before the next line moves the team away.
      blocks["CurrentPlayer"]["GuildId"] = myTeam["TeamId"];
      blocks["MyTeam"] = std::move(myTeam);
    }
    // Queued before Init sends its request, so the answer is ready when the server's thread needs
    // it.
    peer.Reply({Ok(blocks)});
    const auto signedIn = peer.Await(peer.social.Init(5, "game", "user", "1.0.0", "device", "{}", 1, false, "EN",
                                                      nullptr, false, {}, nullptr, false));
    // A failed ASSERT returns from SignIn alone: the locator is not filled, and the test body runs
    // on unless it checks for the fatal failure.
    ASSERT_TRUE(signedIn.Successful);
    teams = std::make_unique<GameTeamManager>(*peer.social.Teams(), peer.social.Profiles());
    // The locator gets a plain pointer; the fixture keeps ownership and clears it in the
    // destructor.
    ServiceLocator::SetTeams(teams.get());
    ServiceLocator::SetProfiles(peer.social.Profiles());
  }
  // A team of the player's, led by the player, with that minimum level, policy and emblem.
  static JsonValue LedTeam(std::int32_t minLevel, std::int32_t policy, const std::string& emblem = "emblem_comet") {
    // The player is the sole member here; TeamWithMe builds rosters with mates.
    JsonValue team = TeamObjects::Team(7, JsonValue::array({TeamObjects::Member(kMe, 2)}), "Otters#7");
    team["MinLevel"] = minLevel;
    team["JoinPolicy"] = policy;
    team["Emblem"] = emblem;
    return team;
  }
  template <class T>
  T* Find() const {
    // With several components of the type the first one found wins; with none the answer is null.
    const auto found = ui.Bindings.UI.Root->GetComponentsInChildren<T>();
    return found.empty() ? nullptr : found.front();
  }
  // Runs at least one frame, even for a dialog already up, then looks again after each frame for
  // at most 120. Finding the component is not enough to stop early: its node must also be active
  // in the hierarchy. The throw is for the case where no such component turned up.
  template <class T>
  T& Shown() {
    T* dialog = nullptr;
    for (int i = 0; i < 120 && (dialog == nullptr || !dialog->GetNode().ActiveInHierarchy()); ++i) {
      ui.Harness.Frame();
      dialog = Find<T>();
    }
    if (dialog == nullptr) throw std::logic_error("The dialog never showed");
    return *dialog;
  }
  // The task of the dialog's result stays in closed, so a test can act on the dialog first and
  // look at the result afterwards. Reports go to behind.
  CreateEditTeamDialog& Open(const Services::Social::Team* existing = nullptr) {
    closed = CreateEditTeamDialog::Display(&behind, existing);
    return Shown<CreateEditTeamDialog>();
  }
  // A copy of the task: the dialog that holds it may be gone when it completes.
  // The wait is in real time, since the reply comes from the server's thread:
  // a count of frames ran out before it in a fast build.
  void Finish(Engine::Task<void> task) {
    // Completion is tested before the frames, so a finished task costs none. Each turn drives both
    // the peer's loop and the UI harness, as the task may be waiting on either.
    Engine::PumpUntil(peer.loop, [&] {
      if (task.IsCompleted()) return true;
      peer.loop.Frame(0.05);
      ui.Harness.Frame();
      return false;
    });
    // Gives the UI time for what the task's completion set off, before the test looks at it.
    ui.Harness.Advance(1);
  }
  // Finds the action as text within the post's target, so the end is open: "Join" also counts a
  // post with TeamAction=JoinOpen. Pass the full action name.
  std::size_t TeamPosts(const std::string& action) const {
    std::size_t count = 0;
    for (const auto& post : peer.Posts("/SocialCompressed")) {
      if (post.target.find("TeamAction=" + action) != std::string::npos) ++count;
    }
    return count;
  }
  // Starts from the 100 the constructor put into the wallet, so a price of 30 paid once leaves 70.
  std::int32_t Coins() { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); }

  // Declared first and so destroyed last: the team manager below refers to this peer's social
  // client.
  Services::Social::SocialLoopbackBed peer;
  PlayerTestBed bed;
  UiTestBed ui;
  Common::FakeLocalizer localizer;
  std::unique_ptr<GameTeamManager> teams;
  RecordingTeamDialog behind;
  // Already completed until Open replaces it, so it can be inspected without a dialog.
  Engine::Task<bool> closed = Engine::Task<bool>::FromResult(true);
};

// A roster of the player with `myRole` and `mates` team mates.
inline JsonValue TeamWithMe(std::int32_t myRole, int mates, std::int32_t policy = 1) {
  // The roster has mates + 1 members: with 3 mates it holds the player and the ids 100, 101 and
  // 102. 19 mates reach the MaxGuildSizeDefault of 20 that SignIn sends.
  JsonValue roster = JsonValue::array({TeamObjects::Member(kMe, myRole)});
  for (int i = 0; i < mates; ++i) roster.push_back(TeamObjects::Member(100 + i, 0));
  JsonValue team = TeamObjects::Team(7, roster, "Otters#7");
  team["JoinPolicy"] = policy;
  return team;
}

// Filled through BaseParse, so the fields go in under their JSON names. The policy is
// TeamJoinPolicy in a summary but JoinPolicy in a full team.
inline Services::Social::TeamSummary Summary(std::int64_t teamId, std::int32_t policy, std::int32_t minLevel) {
  JsonValue raw = TeamObjects::Summary(teamId, "Badgers#9");
  raw["TeamJoinPolicy"] = policy;
  raw["MinLevel"] = minLevel;
  Services::Social::TeamSummary summary;
  summary.BaseParse(raw);
  return summary;
}

}  // namespace Vevidu::Game::TeamsTesting
