// The team dialogs over a signed-in social client on a loopback peer: the
// create and edit dialog (the name rules, the offered minimum levels, the join
// policy, the service's codes, the create cost) with its emblem picker, and
// the member admin dialog; each drawn at the phone sizes.

#include "features/teams/CreateEditTeamDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/Json.h"
#include "common/UpdateManager.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/teams/EditTeamMemberDialog.h"
#include "features/teams/GameTeamManager.h"
#include "features/teams/ITeamDialog.h"
#include "features/teams/JoinRequestCell.h"
#include "features/teams/TeamCell.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamDialog.h"
#include "features/teams/TeamDialogTemplates.h"
#include "features/teams/TeamDialogsTestBed.h"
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
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace TeamsTesting;
using Services::Social::TeamJoinPolicy;

// The table walks both edges of the length rule: 3 characters are refused and 4 pass, 36 pass and
// 37 are refused. An empty name gets its own message instead of the too-short one, so the empty
// check has to come before the length check. A name that passes yields nullopt. The names here
// carry no blanks around them; the dialog tests below send padded ones through the buttons.
TEST(CreateEditTeamDialogRulesTest, NamesAreFourToThirtySixCodeUnitsOnceTrimmed) {
  const struct {
    std::string name;
    std::optional<std::string> refusal;
  } cases[] = {
      {"", "guild_error_team_name_empty"},
      {"abc", "guild_error_team_name_too_short"},
      {"abcd", std::nullopt},
      {std::string(36, 'x'), std::nullopt},
      {std::string(37, 'x'), "guild_error_team_name_too_long"},
      // Two-byte letters count once each.
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreateEditTeamDialog::WhyNameIsRefused(c.name), c.refusal) << c.name;
  }
}

TEST(CreateEditTeamDialogRulesTest, OfferedLevelsAndTheNearestOne) {
  // A threshold is offered when the player has reached it, so level 12 keeps 5 and 10 and drops
  // 20. A 0, meaning any level, is then put at the end.
  EXPECT_EQ(CreateEditTeamDialog::ValidThresholds({5, 10, 20}, 12), (std::vector<std::int32_t>{5, 10, 0}));
  EXPECT_EQ(CreateEditTeamDialog::ValidThresholds({5, 10, 20}, 3), std::vector<std::int32_t>{0});
  // A configured 0 is already the any-level choice: it keeps its place at the front and no second
  // 0 is added.
  EXPECT_EQ(CreateEditTeamDialog::ValidThresholds({0, 5}, 9), (std::vector<std::int32_t>{0, 5}));
  // The index goes to the offer with the smallest distance to the level. For level 7 in {5, 10, 0}
  // the distances are 2, 3 and 7, so index 0 wins. In {6, 8, 0} both 6 and 8 are 1 away and the
  // earlier one is taken. The 0 counts as a plain number too: level 1 is 4 from 5 but 1 from 0,
  // which gives index 2.
  const struct {
    std::vector<std::int32_t> offered;
    std::int32_t level;
    int index;
  } cases[] = {{{5, 10, 0}, 7, 0}, {{6, 8, 0}, 7, 0}, {{5, 10, 0}, 9, 1}, {{5, 10, 0}, 1, 2}, {{0}, 40, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CreateEditTeamDialog::NearestThresholdIndex(c.offered, c.level), c.index) << c.level;
  }
}

TEST(CreateEditTeamDialogRulesTest, ServiceCodesForAnEditAndACreation) {
  // The second argument of NameErrorForCode tells an edit (true) from a creation (false). The two
  // differ for 15013 alone in this table: a new team has no earlier name to have changed, so a
  // creation gets no text for it. A code without a name message, such as 1, yields nullopt in both
  // modes.
  const struct {
    std::int32_t code;
    std::optional<std::string> edit, create;
  } cases[] = {
      {15008, "guild_error_team_name_too_short", "guild_error_team_name_too_short"},
      {15009, "guild_error_team_name_too_long", "guild_error_team_name_too_long"},
      {15010, "guild_error_team_name_profane", "guild_error_team_name_profane"},
      {15013, "guild_error_team_name_changed_too_frequently", std::nullopt},
      {1, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreateEditTeamDialog::NameErrorForCode(c.code, true), c.edit) << c.code;
    EXPECT_EQ(CreateEditTeamDialog::NameErrorForCode(c.code, false), c.create) << c.code;
  }
}

TEST_F(TeamDialogsTest, ARefusedNameMakesNoCall) {
  SignIn();
  CreateEditTeamDialog& dialog = Open();
  // The first name is seven characters long but three once trimmed, the second is nothing once
  // trimmed, and the third has 37 letters. Each is refused in the dialog itself, so no create
  // request may reach the peer. The error label is read after the last name and has to show that
  // name's refusal, not one left from the names before.
  for (const char* name : {"  abc  ", "   ", "abcdefghijklmnopqrstuvwxyzabcdefghijk"}) {
    dialog.TeamNameInput->SetText(name);
    dialog.OnCreateClicked();
    ui.Harness.Frame();
  }
  EXPECT_EQ(dialog.TeamNameError->Text(), "guild_error_team_name_too_long");
  EXPECT_EQ(TeamPosts("Create"), 0u);
}

TEST_F(TeamDialogsTest, ACreationIsChargedOnceAfterTheServiceMadeTheTeam) {
  SignIn();
  CreateEditTeamDialog& dialog = Open();
  // Opened without a team, the dialog is in create mode, which shows the create button and hides
  // the save button. The cost label shows the 50 coins that the player's 100 must cover.
  EXPECT_FALSE(dialog.IsEditMode());
  EXPECT_TRUE(dialog.CreateButton->ActiveSelf());
  EXPECT_FALSE(dialog.SaveButton->ActiveSelf());
  EXPECT_EQ(dialog.TeamCreateCostLabel->Text(), "50");
  EXPECT_FALSE(dialog.CurrentEmblem().empty()) << "a new team starts with a drawn emblem";

  // Three refusals in a row must leave the wallet at 100, since the charge follows the service's
  // success. The last code, 15013, has no message for a creation, so the label must end up empty;
  // that also proves the profanity message of the pass before was cleared.
  for (const auto& [code, error] : std::vector<std::pair<std::int32_t, std::string>>{
           {15008, "guild_error_team_name_too_short"}, {15010, "guild_error_team_name_profane"}, {15013, ""}}) {
    SCOPED_TRACE(code);
    // The answer is queued before the click, because the click starts the request. LastOperation
    // then gives the task to wait for.
    peer.Reply({Refused(code)});
    dialog.TeamNameInput->SetText("  Otters  ");
    dialog.OnCreateClicked();
    Finish(dialog.LastOperation());
    EXPECT_EQ(dialog.TeamNameError->Text(), error);
    EXPECT_EQ(Coins(), 100);
  }
  EXPECT_TRUE(dialog.GetNode().ActiveInHierarchy()) << "a refusal keeps the dialog open";

  // The name field still holds the padded text from the loop, so this attempt sends the same input
  // and differs in the service's answer alone. The reply's NewTeam is what makes it a success.
  peer.Reply({Ok({{"NewTeam", LedTeam(0, 0)}})});
  dialog.OnCreateClicked();
  Finish(dialog.LastOperation());
  EXPECT_EQ(Coins(), 100 - Content::CreateCost);
  EXPECT_EQ(behind.calls, std::vector<std::string>{"created Otters"});
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_FALSE(closed.Result()) << "the answer is false even after a creation";
  // The last post is the successful creation. Its body carries the name without the blanks that
  // were typed around it, the same form the dialog behind was told.
  const auto body = JsonValue::parse(peer.Posts("/SocialCompressed").back().body);
  EXPECT_EQ(body["TeamName"], "Otters");
}

TEST_F(TeamDialogsTest, ADialogBehindThatWentDuringTheCreationIsToldNothing) {
  SignIn();
  // The dialog behind is owned here rather than by the fixture, so that the test can destroy it in
  // the middle of the creation.
  auto gone = std::make_unique<RecordingTeamDialog>();
  closed = CreateEditTeamDialog::Display(gone.get(), nullptr);
  CreateEditTeamDialog& dialog = Shown<CreateEditTeamDialog>();
  peer.Reply({Ok({{"NewTeam", LedTeam(0, 0)}})});
  dialog.TeamNameInput->SetText("Otters");
  dialog.OnCreateClicked();
  // The task is copied out while the dialog is still there, since a successful creation closes the
  // dialog that holds it.
  const Engine::Task<void> creating = dialog.LastOperation();
  // The dialog behind goes after the request started and before its result is handled. The
  // creation must notice this instead of calling through a dead pointer, and must still charge the
  // player, because the team exists by then.
  gone.reset();
  Finish(creating);
  EXPECT_EQ(Coins(), 100 - Content::CreateCost);
}

// A restart tears the dialog down while the creation's reply is on its way: the
// overlay it showed goes with it, and the screen beneath takes taps again.
TEST_F(TeamDialogsTest, ADialogTornDownWhileTheServiceAnswersLeavesNoOverlayOverTheScreen) {
  SignIn();
  // This button fills the whole scene canvas beneath the dialogs. A tap on it tells whether
  // something above still takes input: it must fail while the overlay is up and succeed once the
  // overlay is gone.
  Engine::NodeBuilder(*ui.Bindings.UI.SceneCanvas)
      .Child("LobbyButton")
      .Stretch()
      .Image(Engine::Color::White())
      .Button();
  CreateEditTeamDialog& dialog = Open();
  // The service holds its answer until the dialog is gone.
  peer.Reply({Ok({{"NewTeam", LedTeam(0, 0)}})});
  // With replies held the creation stays pending, so the dialog can be destroyed at a known point
  // in the middle of the wait.
  peer.HoldReplies(true);
  dialog.TeamNameInput->SetText("Otters");
  dialog.OnCreateClicked();
  const Engine::Task<void> creating = dialog.LastOperation();
  // Half a second gives the overlay time to come up. The assertion after it matters, since without
  // an overlay on screen the later check that it is gone would prove nothing.
  ui.Harness.Advance(0.5);
  ASSERT_NE(LoadingScreen::Instance(), nullptr);
  EXPECT_FALSE(ui.Harness.Tap("**/LobbyButton")) << "the overlay takes the tap";
  // The node is destroyed outright instead of closed, so none of the dialog's closing steps run.
  // The overlay has to be released by the teardown itself or by the end of the pending task.
  Engine::Object::Destroy(&dialog.GetNode());
  peer.HoldReplies(false);
  // The answer arrives when the dialog no longer exists. The task must still run to its end
  // without touching it.
  Finish(creating);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);
  EXPECT_TRUE(ui.Harness.Tap("**/LobbyButton"));
}

// The real pair: the create reply's team update replaces the team dialog, and the creation's own word to it
// replaces nothing more.
TEST_F(TeamDialogsTest, ACreationFromTheTeamDialogReplacesItOnce) {
  SignIn();
  const Engine::Task<bool> firstClosed = TeamDialog::Display();
  TeamDialog& first = Shown<TeamDialog>();
  // The create dialog is opened from the team dialog's own button, so the team dialog is the one
  // behind it. Two signals then reach it after a success: the team change from the service's reply
  // and the create dialog's report.
  first.CreateTeamClicked();
  CreateEditTeamDialog& dialog = Shown<CreateEditTeamDialog>();
  peer.Reply({Ok({{"NewTeam", LedTeam(0, 0)}})});
  dialog.TeamNameInput->SetText("Otters");
  dialog.OnCreateClicked();
  Finish(dialog.LastOperation());
  ui.Harness.Advance(1);
  EXPECT_TRUE(firstClosed.IsCompleted());
  // Counting the components under the UI root catches both mistakes: an old dialog that stayed,
  // and a second new one opened by the second signal. The second of time before it lets the
  // closing and opening finish.
  EXPECT_EQ(ui.Bindings.UI.Root->GetComponentsInChildren<TeamDialog>().size(), 1U) << "one fresh dialog";
  EXPECT_EQ(Coins(), 100 - Content::CreateCost);
}

TEST_F(TeamDialogsTest, AnUnaffordableCreationMakesNoCall) {
  SignIn();
  (*bed.Record().mutable_wallet())[Content::Coins] = 10;
  // The wallet now holds 10 coins, less than the creation costs. The name is a valid one, so the
  // missing coins alone can stop the request, and they must do so before the service is asked.
  CreateEditTeamDialog& dialog = Open();
  dialog.TeamNameInput->SetText("Otters");
  dialog.OnCreateClicked();
  ui.Harness.Advance(1);
  EXPECT_EQ(TeamPosts("Create"), 0u);
}

TEST_F(TeamDialogsTest, AClosedTeamIsShownWithAutoJoinOffAndSavedForApproval) {
  // LedTeam takes the minimum level and then the join policy, so this team asks for level 7 and
  // has policy 2, closed. The auto-join switch has two positions, and a closed team lands on the
  // off side, which stands for approval.
  SignIn(LedTeam(7, 2));
  CreateEditTeamDialog& dialog = Open(teams->MyTeamRecord());
  EXPECT_TRUE(dialog.IsEditMode());
  EXPECT_EQ(dialog.TeamNameInput->Text(), "Otters");
  EXPECT_FALSE(dialog.AutoJoinOnState->ActiveSelf());
  EXPECT_TRUE(dialog.AutoJoinOffState->ActiveSelf());
  EXPECT_EQ(dialog.Policy(), TeamJoinPolicy::TeamPolicyApproval);
  EXPECT_EQ(dialog.CurrentEmblem(), "emblem_comet");

  // An edit does have a message for 15013, unlike a creation. The dialog must stay usable after
  // each refusal, since the next save is pressed on the same one.
  for (const auto& [code, error] : std::vector<std::pair<std::int32_t, std::string>>{
           {15013, "guild_error_team_name_changed_too_frequently"}, {15009, "guild_error_team_name_too_long"}}) {
    peer.Reply({Refused(code)});
    dialog.OnSaveClicked();
    Finish(dialog.LastOperation());
    EXPECT_EQ(dialog.TeamNameError->Text(), error);
  }
  peer.Reply({Ok({{"UpdatedTeam", LedTeam(5, 1)}})});
  dialog.OnSaveClicked();
  Finish(dialog.LastOperation());
  // Nothing was changed in the dialog, yet the request carries policy 1, approval, and not the 2
  // the team came with. Saving a closed team therefore moves it to approval even when the switch
  // was left alone.
  const auto body = JsonValue::parse(peer.Posts("/SocialCompressed").back().body);
  EXPECT_EQ(body["JoinPolicy"], 1);
  EXPECT_EQ(behind.calls, std::vector<std::string>{"updated"});
  EXPECT_EQ(Coins(), 100) << "an edit costs nothing";
}

// Gives the dialog three level thresholds, 5, 10 and 20, so that there is something for the level
// arrows to step through.
class CreateEditTeamDialogLevelsTest : public TeamDialogsTest {
 protected:
  CreateEditTeamDialogLevelsTest() : TeamDialogsTest(false, {.Thresholds = {5, 10, 20}}) {}
};

TEST_F(CreateEditTeamDialogLevelsTest, TheLevelSnapsToTheNearestOfferAndTheArrowsWrap) {
  // The team asks for level 7, which is not on offer. The player has reached 5 and 10 but not 20,
  // so the offers are {5, 10, 0}, and 7 snaps to 5, two away, rather than to 10, three away.
  SignIn(LedTeam(7, 0));
  CreateEditTeamDialog& dialog = Open(teams->MyTeamRecord());
  EXPECT_EQ(dialog.OfferedThresholds(), (std::vector<std::int32_t>{5, 10, 0}));
  EXPECT_EQ(dialog.CurrentRequiredLevel(), 5);
  EXPECT_EQ(dialog.RequiredLevel->Text(), "level 5+");
  EXPECT_TRUE(dialog.LeftLevelCarouselArrow->ActiveSelf());
  // The arrows move an index through {5, 10, 0} and wrap at both ends. From index 0 a step left
  // goes to index 2, level 0. Two steps right go over 5 to 10, the next one back to 0, and one
  // more to 5 again.
  dialog.OnRequiredLevelLeftClicked();
  EXPECT_EQ(dialog.CurrentRequiredLevel(), 0) << "left of the first is the last";
  EXPECT_EQ(dialog.RequiredLevel->Text(), "guild_join_min_level_any");
  dialog.OnRequiredLevelRightClicked();
  dialog.OnRequiredLevelRightClicked();
  EXPECT_EQ(dialog.CurrentRequiredLevel(), 10);
  dialog.OnRequiredLevelRightClicked();
  EXPECT_EQ(dialog.CurrentRequiredLevel(), 0);
  dialog.OnRequiredLevelRightClicked();
  EXPECT_EQ(dialog.CurrentRequiredLevel(), 5) << "right of the last is the first";

  // A player below every threshold is offered any level only, without arrows.
  dialog.Close();
  // Level 2 lies below the lowest threshold, 5. It is set before the dialog is opened again, so
  // the offers of the new dialog are worked out from it. With the single offer 0 the arrows would
  // have nowhere to go and are hidden.
  bed.Record().set_highest_level_completed(2);
  CreateEditTeamDialog& low = Open();
  EXPECT_EQ(low.OfferedThresholds(), std::vector<std::int32_t>{0});
  EXPECT_FALSE(low.LeftLevelCarouselArrow->ActiveSelf());
  EXPECT_FALSE(low.RightLevelCarouselArrow->ActiveSelf());
}

TEST_F(TeamDialogsTest, ThePickerChangesTheEmblemOnlyOnOk) {
  SignIn(LedTeam(0, 0, "emblem_acorn"));
  CreateEditTeamDialog& dialog = Open(teams->MyTeamRecord());
  ASSERT_NE(dialog.RenderedEmblem.Get(), nullptr);
  EXPECT_FALSE(dialog.TeamBadge->Enabled()) << "the drawn emblem replaces the placeholder";

  // The order of the passes matters. Closing the picker without OK comes first and must leave the
  // acorn in place, so the second pass starts from the same emblem and the check that the acorn is
  // the marked cell holds in both.
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm);
    dialog.OnTeamBadgeClicked();
    auto& picker = Shown<TeamEmblemSelectionDialog>();
    // The picker gets two frames before its cells are read.
    ui.Harness.Frame(2);
    auto cells = picker.GetNode().GetComponentsInChildren<TeamEmblemOptionCell>();
    TeamEmblemOptionCell* lantern = nullptr;
    for (auto* cell : cells) {
      if (cell->Option() != nullptr && cell->Option()->Option == "emblem_lantern") lantern = cell;
      // A cell may carry no option, so the pointer is tested before use. Among those that do, the
      // one for the dialog's present emblem, the acorn, has to be the marked one.
      if (cell->Option() != nullptr) {
        EXPECT_EQ(cell->SelectedState->ActiveSelf(), cell->Option()->Option == "emblem_acorn");
      }
    }
    ASSERT_NE(lantern, nullptr);
    // A click on a cell moves the picker's own selection. The edit dialog takes it over when OK is
    // pressed, and a plain close throws it away.
    lantern->OnClick();
    EXPECT_EQ(picker.CurrentSelection(), "emblem_lantern");
    if (confirm) {
      picker.OnOkClicked();
    } else {
      picker.Close();
    }
    ui.Harness.Advance(1);
    EXPECT_EQ(dialog.CurrentEmblem(), confirm ? "emblem_lantern" : "emblem_acorn");
  }
}

// The player leads Ann and Bo.
JsonValue LeadersTeam() {
  // Role numbers used through these tests: 0 is a member, 1 an officer, 2 the leader and 3 a
  // secret leader. So the player leads, 42 is a plain member and 43 an officer. The part of the
  // team name from the # on is not shown to players: "Otters#7" reads "Otters".
  return TeamObjects::Team(
      7, JsonValue::array({TeamObjects::Member(kMe, 2), TeamObjects::Member(42, 0), TeamObjects::Member(43, 1)}),
      "Otters#7");
}

// The id matches member 42 of the team above. The name checks that the # suffix is cut off, and
// the level, 1234, is large enough to need a thousands separator.
Services::Social::PlayerProfile AnnsProfile() {
  Services::Social::PlayerProfile profile;
  profile.PlayerId = 42;
  profile.ScreenName = "Ann#12";
  profile.XpLevel = 1234;
  return profile;
}

TEST_F(TeamDialogsTest, TheMemberAdminActsOnlyAfterAYesAndReloadsWhateverTheAnswer) {
  SignIn(LeadersTeam());
  localizer.SetPhrase(Common::Loc::GeneralSheet, "kick_player_body", "Remove {playerName} from {teamName}?");
  const struct {
    const char* name;
    bool leader;
    std::string reply;
  } cases[] = {{"kick refused", false, Refused(15012)}, {"leadership handed over", true, Ok()}};
  // The refused kick comes first. It leaves Ann in the team, so the second case can still look up
  // member 42 in the same record.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    behind.calls.clear();
    // Posts add up over both cases, so the count is taken anew at the start of each and later
    // compared with it.
    const std::size_t before = peer.Posts("/SocialCompressed").size();
    closed = EditTeamMemberDialog::Display(*teams->MyTeamRecord()->GetMember(42), &behind, AnnsProfile());
    auto& dialog = Shown<EditTeamMemberDialog>();
    EXPECT_EQ(dialog.ScreenNameText->Text(), "Ann");
    EXPECT_EQ(dialog.LevelLabel->Text(), "1,234");

    // No: nothing is asked of the service and the dialog stays.
    c.leader ? dialog.OnMakeLeaderClicked() : dialog.OnKickPlayerClicked();
    Shown<ConfirmDialog>().OnCancelClicked();
    Finish(dialog.LastAction());
    EXPECT_TRUE(dialog.GetNode().ActiveInHierarchy());
    EXPECT_EQ(peer.Posts("/SocialCompressed").size(), before);

    // The reply is queued after the No was checked, and it belongs to the one request that the
    // confirmed action sends.
    peer.Reply({c.reply});
    c.leader ? dialog.OnMakeLeaderClicked() : dialog.OnKickPlayerClicked();
    auto& confirm = Shown<ConfirmDialog>();
    if (!c.leader) {
      EXPECT_EQ(confirm.BodyText->Text(), "Remove Ann from Otters?");
    }
    confirm.OnConfirmClicked();
    Finish(dialog.LastAction());
    // The refusal and the success end alike: the dialog behind is told to reload, the admin dialog
    // closes with the answer false, and one post was made. The reload is what brings the roster
    // into line with the service, whichever answer came.
    EXPECT_EQ(behind.calls, std::vector<std::string>{"reload"});
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(closed.Result());
    EXPECT_EQ(Find<EditTeamMemberDialog>(), nullptr);
    EXPECT_EQ(peer.Posts("/SocialCompressed").size(), before + 1);
  }
}

TEST_F(TeamDialogsTest, TheInfoShowsPolicyAndLevelAndJoinOnlyWithoutATeam) {
  SignIn();
  // Each phrase is set to its own key, so the label's text tells which key the dialog chose.
  for (const char* key : {"guild_join_policy_open", "guild_join_policy_closed"}) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, key, key);
  }
  const struct {
    std::int32_t policy, minLevel;
    std::string policyText, levelText;
  } cases[] = {{1, 0, "guild_join_policy_closed", "guild_join_min_level_any"},
               {0, 12, "guild_join_policy_open", "level 12+"},
               {2, 1, "guild_join_policy_closed", "level 1+"}};
  // Policy 0 is shown as open, while approval (1) and closed (2) share one text. A minimum level
  // of 0 reads as any level, and from 1 on the number is shown with a plus. The player has no
  // team, so the join button is there and the leave button is not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.policyText + " " + c.levelText);
    TeamInfoDialog::Display(Summary(9, c.policy, c.minLevel), &behind);
    auto& dialog = Shown<TeamInfoDialog>();
    EXPECT_EQ(dialog.JoinPolicyLabel->Text(), c.policyText);
    EXPECT_EQ(dialog.MinLevelRequiredLabel->Text(), c.levelText);
    EXPECT_EQ(dialog.TeamNameText->Text(), "Badgers");
    EXPECT_TRUE(dialog.JoinButtonGO->ActiveSelf());
    EXPECT_FALSE(dialog.LeaveButtonGO->ActiveSelf());
    dialog.Close();
    ui.Harness.Advance(0.5);
  }
}

TEST_F(TeamDialogsTest, TheLayoutAndTheEditButtonFollowTheRole) {
  const struct {
    std::int32_t role;
    bool fullTeam;
    const char* asset;
    bool edit;
  } cases[] = {{0, true, TeamInfoDialogParams::Asset, false},
               {1, true, TeamInfoDialogParams::OfficerAsset, false},
               {2, true, TeamInfoDialogParams::OfficerAsset, true},
               {3, true, TeamInfoDialogParams::OfficerAsset, true},
               {2, false, TeamInfoDialogParams::Asset, false}};
  // Two things decide the layout: the role and whether the full team or a summary was passed.
  // Officers and above get the officer layout, but for a full team alone. Editing needs role 2 or
  // 3 as well, so an officer sees that layout without the edit button. The last case is a leader
  // given a summary, who gets the plain layout and no editing.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.role) + (c.fullTeam ? " full" : " summary"));
    SignIn(TeamWithMe(c.role, 2));
    c.fullTeam ? TeamInfoDialog::Display(*teams->MyTeamRecord(), &behind)
               : TeamInfoDialog::Display(teams->MyTeamRecord()->ToSummary(), &behind);
    auto& dialog = Shown<TeamInfoDialog>();
    EXPECT_EQ(dialog.BaseParameters()->AssetName, c.asset);
    // A layout may come without this button, so the reference is tested before its state is read.
    // A missing button counts as a hidden one; the join button below is read the same way.
    EXPECT_EQ(dialog.EditButton && dialog.EditButton->ActiveSelf(), c.edit);
    EXPECT_TRUE(dialog.LeaveButtonGO->ActiveSelf()) << "the own team can be left";
    EXPECT_FALSE(dialog.JoinButtonGO && dialog.JoinButtonGO->ActiveSelf()) << "no join while in a team";
    dialog.Close();
    ui.Harness.Advance(0.5);
  }
}

TEST_F(TeamDialogsTest, LeavingAsksTheLeaderWithMatesToHandOverFirst) {
  const struct {
    const char* name;
    std::int32_t role;
    int mates;
    bool abdicationAlert;
  } cases[] = {{"leader of five", 2, 4, true},
               {"leader alone", 2, 0, false},
               {"secret leader with mates", 3, 4, false},
               {"member", 0, 4, false}};
  // The alert comes up for role 2 with team mates left behind: four mates and the player make the
  // five of the first case. A leader alone, a secret leader and a plain member get the usual
  // question instead. One of the two boxes must show, and not both.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn(TeamWithMe(c.role, c.mates));
    TeamInfoDialog::Display(*teams->MyTeamRecord(), &behind);
    auto& dialog = Shown<TeamInfoDialog>();
    dialog.OnLeaveClicked();
    ui.Harness.Advance(0.5);
    EXPECT_EQ(Find<AlertDialog>() != nullptr, c.abdicationAlert);
    ConfirmDialog* confirm = Find<ConfirmDialog>();
    EXPECT_EQ(confirm != nullptr, !c.abdicationAlert);
    // Whichever box is up has to be answered before the wait below, because the leave action stays
    // pending until then. Both ways out mean not leaving, so no leave request is sent and the info
    // dialog stays open.
    if (confirm != nullptr) confirm->OnCancelClicked();
    if (auto* alert = Find<AlertDialog>()) alert->Close();
    Finish(dialog.LastAction());
    EXPECT_TRUE(dialog.GetNode().ActiveInHierarchy());
    EXPECT_EQ(TeamPosts("Leave"), 0u);
    dialog.Close();
    ui.Harness.Advance(0.5);
  }
}

TEST_F(TeamDialogsTest, ALeaveClosesBothDialogs) {
  SignIn(TeamWithMe(0, 3));
  closed = TeamInfoDialog::Display(*teams->MyTeamRecord(), &behind);
  auto& dialog = Shown<TeamInfoDialog>();
  peer.Reply({Ok()});
  dialog.OnLeaveClicked();
  Shown<ConfirmDialog>().OnConfirmClicked();
  Finish(dialog.LastAction());
  EXPECT_EQ(behind.calls, std::vector<std::string>{"left"});
  // The info dialog answers true once the player has left, and the dialog behind is told as well,
  // so it can close in turn.
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
}

TEST_F(TeamDialogsTest, AnOpenTeamTakesThePlayerInAndAnApprovalTeamKeepsTheDialog) {
  SignIn();
  // Approval: the service files the request, the player stays without a team.
  TeamInfoDialog::Display(Summary(9, 1, 0), &behind);
  auto& waiting = Shown<TeamInfoDialog>();
  // This success carries no team in its reply. The dialog takes that as a request waiting for
  // approval: it stays open and tells the dialog behind nothing.
  peer.Reply({Ok()});
  waiting.OnJoinClicked();
  Finish(waiting.LastAction());
  EXPECT_TRUE(waiting.GetNode().ActiveInHierarchy());
  EXPECT_TRUE(behind.calls.empty());
  waiting.Close();
  ui.Harness.Advance(0.5);

  closed = TeamInfoDialog::Display(Summary(9, 0, 0), &behind);
  auto& open = Shown<TeamInfoDialog>();
  // The joined team is built with the player already in it, and its id is set to 9 to match the
  // summary that was opened. Finding a NewTeam in the reply is what ends this join with the dialog
  // closed and "joined" reported.
  JsonValue joined = TeamWithMe(0, 1, 0);
  joined["TeamId"] = 9;
  peer.Reply({Ok({{"NewTeam", joined}})});
  open.OnJoinClicked();
  Finish(open.LastAction());
  EXPECT_EQ(behind.calls, std::vector<std::string>{"joined"});
  ASSERT_TRUE(closed.IsCompleted());
}

// The team dialog for each standing in a team: which tabs it offers and where it opens.
TEST_F(TeamDialogsTest, TheTeamDialogOffersTheTabsThatFitTheRole) {
  const struct {
    const char* name;
    std::int32_t role;  // -1: no team
    bool requests;
  } cases[] = {{"no team", -1, false}, {"member", 0, false}, {"officer", 1, true}, {"leader", 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.role < 0) {
      SignIn();
    } else {
      SignIn(TeamWithMe(c.role, 2));
    }
    const Engine::Task<bool> dialogClosed = TeamDialog::Display();
    auto& dialog = Shown<TeamDialog>();
    ui.Harness.Frame(2);
    EXPECT_EQ(dialog.TabButtons->ActiveTab->TabName, TeamDialog::TabNameSearch) << "no chat manager: search first";
    EXPECT_FALSE(dialog.ChatTab->ActiveSelf());
    // The event tab needs a team of any role, while the requests tab needs at least an officer.
    // Recommendations are fetched for a player without a team alone, as a member has no use for
    // them.
    EXPECT_EQ(dialog.EventTab->ActiveSelf(), c.role >= 0);
    EXPECT_EQ(dialog.RequestsTab->ActiveSelf(), c.requests);
    EXPECT_EQ(dialog.HasFetchedRecommendations, c.role < 0) << "recommendations only without a team";
    dialog.Close();
    ui.Harness.Advance(0.5);
    EXPECT_TRUE(dialogClosed.IsCompleted());
    // The service locator is emptied before the team manager is destroyed, so it is not left
    // pointing at a manager that is gone. The next pass signs in with a new one.
    ServiceLocator::SetTeams(nullptr);
    teams.reset();
  }
}

// In French the tabs' captions are longer single words ("Événements"): at each phone size each shrinks whole
// into its tab rather than break between its letters.
TEST_F(TeamDialogsTest, TheFrenchTabCaptionsStayWholeAtEachPhoneSize) {
  Testing::LoadBakedSheet(localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
  SignIn(TeamWithMe(2, 2));
  const Engine::Task<bool> dialogClosed = TeamDialog::Display();
  auto& dialog = Shown<TeamDialog>();
  ui.Harness.Frame(2);
  // The events caption is the long one in French. Were its tab hidden, the scan below would have
  // nothing to judge, so its presence is asserted first.
  ASSERT_TRUE(dialog.EventTab->ActiveSelf());
  for (const ScreenSize& size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    ui.Harness.Advance(0.5);
    // The scan covers the whole screen, but this test judges just the findings whose path lies
    // within the tab buttons.
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/TabButtons/"))));
  }
  dialog.Close();
  ui.Harness.Advance(0.5);
  EXPECT_TRUE(dialogClosed.IsCompleted());
}

// The team's emblem in the dialog's head: its mark stands clear of the name plate, so the emblem's name reads whole.
TEST_F(TeamDialogsTest, TheEmblemsMarkLeavesItsNamePlateClearAtEachPhoneSize) {
  Testing::LoadBakedSheet(localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
  JsonValue team = TeamWithMe(2, 2);
  team["Emblem"] = "emblem_comet";
  SignIn(team);
  const Engine::Task<bool> dialogClosed = TeamDialog::Display();
  auto& dialog = Shown<TeamDialog>();
  // The first fill has to be over before the tab is changed, so that the two do not overlap.
  Finish(dialog.LastFill());
  dialog.TabButtons->SetTabActive(TeamDialog::TabNameMyTeam);
  ui.Harness.Frame(2);
  // The name on the plate must be on screen before the scans run. They look for findings beneath
  // the emblem's node, and an emblem that was not drawn would pass them without proving anything.
  ASSERT_TRUE(ui.Harness.Find(dialog.HasTeamState->Path() + "/Emblem/emblem_comet/NamePlate/Name").Visible());
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    ui.Harness.Advance(0.5);
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_dialog_emblem_fr_" + size.Name() + ".png")));
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Covered),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/Emblem/"))));
    EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/Emblem/"))));
  }
  dialog.Close();
  ui.Harness.Advance(0.5);
  EXPECT_TRUE(dialogClosed.IsCompleted());
}

TEST_F(TeamDialogsTest, TheSearchBoxRefusesShortTermsBeforeAnyCall) {
  SignIn(TeamWithMe(0, 0));
  for (const char* key : {"guild_search_error_empty", "guild_search_error_too_short"}) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, key, key);
  }
  TeamDialog::Display();
  auto& dialog = Shown<TeamDialog>();
  // Opening the dialog may send requests of its own. They are waited for before the posts are
  // counted, so the later comparison sees what the searches add, which must be nothing.
  Finish(dialog.LastFill());
  const std::size_t before = peer.Posts("/SocialCompressed").size();
  const struct {
    const char* input;
    const char* error;
  } cases[] = {{"   ", "guild_search_error_empty"}, {" ab ", "guild_search_error_too_short"}};
  // Terms are trimmed before they are judged: three blanks count as empty, and " ab " is two
  // letters long and too short. The error is read right after the click, with no wait, since no
  // service call comes between.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    dialog.SearchInput->SetText(c.input);
    dialog.OnSearchClicked();
    EXPECT_EQ(dialog.SearchErrorText->Text(), c.error);
  }
  Finish(dialog.LastFill());
  EXPECT_EQ(peer.Posts("/SocialCompressed").size(), before);
}

TEST_F(TeamDialogsTest, ATeamUpdateThatChangesTheTeamReplacesTheDialog) {
  SignIn(TeamWithMe(1, 1));
  const Engine::Task<bool> firstClosed = TeamDialog::Display();
  TeamDialog& first = Shown<TeamDialog>();
  const Engine::Ref<TeamDialog> old(first);
  // A null team says that the player, an officer until now, has no team any more. The open dialog
  // was built for the old standing, so it closes and a fresh one takes its place instead of being
  // changed where it is.
  first.OnCurrentTeamUpdated(nullptr);
  ui.Harness.Advance(0.5);
  EXPECT_TRUE(firstClosed.IsCompleted());
  EXPECT_EQ(ui.Bindings.UI.Root->GetComponentsInChildren<TeamDialog>().size(), 1U) << "one fresh dialog";
}

// The recommendations and a search wait under the game's own busy overlay, the one every other wait shows, and a
// list the services did not give is told as a failure, not as a search that found nothing.
TEST_F(TeamDialogsTest, TheTeamListsWaitUnderTheGamesOverlayAndAFailureSaysSo) {
  for (const char* key : {"guild_search_no_teams_found", "guild_search_failed"})
    localizer.SetPhrase(Common::Loc::GeneralSheet, key, key);
  const std::string oneTeam = Ok({{"Results", JsonValue::array({TeamObjects::Summary(3, "Otters#3")})}});
  const std::string noTeam = Ok({{"Results", JsonValue::array()}});
  const struct {
    const char* name;
    std::vector<std::string> answers;  // the recommendations', then the search's
    bool search;
    const char* error;
    std::size_t rows;
  } cases[] = {
      {"recommended", {oneTeam}, false, "", 1},
      {"none recommended", {noTeam}, false, "guild_search_no_teams_found", 0},
      {"recommendations refused", {Refused(1)}, false, "guild_search_failed", 0},
      {"found", {noTeam, oneTeam}, true, "", 1},
      {"none found", {oneTeam, noTeam}, true, "guild_search_no_teams_found", 0},
      {"search refused", {oneTeam, Refused(1)}, true, "guild_search_failed", 0},
  };
  // The recommendations' answer is used up when the dialog opens, so a search case needs two
  // answers in that order. In "found" the empty recommendations first put up the no-teams text,
  // and the search that finds one team has to clear it again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn();
    peer.Reply(c.answers);
    peer.HoldReplies(true);
    TeamDialog::Display();
    auto& dialog = Shown<TeamDialog>();
    if (c.search) {
      // The recommendations are let through and finished first. Then replies are held again, so
      // the overlay seen below belongs to the search.
      peer.HoldReplies(false);
      Finish(dialog.LastFill());
      peer.HoldReplies(true);
      dialog.SearchInput->SetText("Otters");
      dialog.OnSearchClicked();
    }
    ui.Harness.Advance(0.5);
    const LoadingScreen* overlay = LoadingScreen::Instance();
    ASSERT_NE(overlay, nullptr) << "the game's busy overlay shows while the list loads";
    EXPECT_TRUE(overlay->Displayed());
    EXPECT_TRUE(ui.Harness.Find(overlay->GetNode().Path()).Visible());
    peer.HoldReplies(false);
    Finish(dialog.LastFill());
    EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the overlay goes with the answer";
    EXPECT_EQ(dialog.SearchErrorText->Text(), c.error);
    // Recommendations and search results go into two separate lists. In "none found" the
    // recommended list has one row while the search list must have none, so the right list has to
    // be counted.
    ScrollingListView& list = c.search ? *dialog.SearchContents : *dialog.RecommendedSearchContents;
    EXPECT_EQ(list.GetNode().GetComponentsInChildren<TeamCell>().size(), c.rows);
    dialog.Close();
    ui.Harness.Advance(0.5);
    ServiceLocator::SetTeams(nullptr);
    teams.reset();
  }
}

// The roster's profiles load under the same overlay, and a dialog closed meanwhile takes it down with it once
// the wait it stood in ends.
TEST_F(TeamDialogsTest, TheRosterWaitsForItsProfilesUnderTheGamesOverlay) {
  SignIn(TeamWithMe(0, 2));
  peer.Reply({Ok()});
  peer.HoldReplies(true);
  TeamDialog::Display();
  auto& dialog = Shown<TeamDialog>();
  ui.Harness.Advance(0.5);
  ASSERT_NE(LoadingScreen::Instance(), nullptr) << "team mates' profiles are not cached";
  // The fill is still waiting for the profiles when the dialog closes, so its task is kept here to
  // be finished afterwards.
  const Engine::Task<void> filling = dialog.LastFill();
  dialog.Close();
  ui.Harness.Advance(0.5);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "gone with the dialog, while the profiles are still on their way";
  peer.HoldReplies(false);
  // The late answer ends the wait after the overlay was already given back. It must neither bring
  // the overlay up again nor fail over the closed dialog.
  Finish(filling);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "no overlay outlives the dialog that waited under it";
}

// A sale in the shop opened from the dialog's coins waits under the game's overlay while the dialog's own loads go
// on beneath it. They take down only what they hold, and the sale's hold keeps it up: a roster redrawn from cached
// profiles (the team's refresh) showed nothing and hides nothing, a roster load that shared the overlay leaves it
// to the sale, and so does the dialog closed under it.
TEST_F(TeamDialogsTest, TheDialogsLoadsLeaveUpTheOverlayOfASaleThatStillWaits) {
  enum class Then { RedrawnFromTheCache, LoadedUnderIt, ClosedUnderIt };
  const struct {
    const char* name;
    int mates;  // none: every profile of the roster is cached
    Then then;
  } cases[] = {{"redrawn from the cache", 0, Then::RedrawnFromTheCache},
               {"loaded under it", 2, Then::LoadedUnderIt},
               {"closed under it", 2, Then::ClosedUnderIt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn(TeamWithMe(0, c.mates));
    peer.Reply({Ok()});
    // With mates the profiles are held back, so the dialog's load still has the overlay when the
    // sale joins it. Without mates the load runs to its end first, and the sale is the sole
    // holder.
    peer.HoldReplies(c.mates > 0);
    TeamDialog::Display();
    auto& dialog = Shown<TeamDialog>();
    const Engine::Task<void> opening = dialog.LastFill();
    if (c.mates == 0) Finish(opening);
    // The sale is a second, independent holder of the one overlay. The overlay has to stay until
    // the last holder lets go.
    BusyOverlayHold sale;
    const Engine::Task<bool> shown = sale.Display("Processing", 0, 0, LoadingScreen::DefaultAsset);
    ui.Harness.Advance(0.5);
    const LoadingScreen* overlay = LoadingScreen::Instance();
    ASSERT_NE(overlay, nullptr);
    switch (c.then) {
      case Then::RedrawnFromTheCache:
        // With all profiles cached this reload puts up no overlay. It must therefore not take one
        // down at its end either, as the one on screen is the sale's.
        dialog.ReloadTeam();
        Finish(dialog.LastFill());
        break;
      case Then::LoadedUnderIt:
        peer.HoldReplies(false);
        Finish(opening);
        break;
      case Then::ClosedUnderIt:
        dialog.Close();
        ui.Harness.Advance(0.5);
        // The dialog is closed first and its answer released later, so both the closing and the
        // late end of the load get a chance to take the overlay down wrongly.
        peer.HoldReplies(false);
        Finish(opening);
        break;
    }
    // The comparison is with the instance seen before, so an overlay that was taken down and put
    // up anew would fail as well. Once the sale hides its hold, no holder is left and the overlay
    // goes.
    EXPECT_EQ(LoadingScreen::Instance(), overlay) << "the sale still waits under it";
    const Engine::Task<bool> hidden = sale.Hide();
    ui.Harness.Advance(0.5);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr);
    if (c.then != Then::ClosedUnderIt) dialog.Close();
    ui.Harness.Advance(0.5);
    ServiceLocator::SetTeams(nullptr);
    teams.reset();
  }
}

class TeamDialogsScreenshotTest : public TeamDialogsTest {
 protected:
  // Puts readable phrases in for the keys before each screenshot test, so that the scans and
  // pictures deal with texts of a natural length. The thresholds are the same three as in the
  // level test, which makes the level arrows show.
  TeamDialogsScreenshotTest() : TeamDialogsTest(false, {.Thresholds = {5, 10, 20}}) {
    for (const auto& [key, phrase] :
         std::vector<std::pair<std::string, std::string>>{{"guild_edit_header", "Edit your team"},
                                                          {"guild_name_label", "Team name"},
                                                          {"guild_auto_join_label", "Anyone may join"},
                                                          {"guild_auto_join_on", "On"},
                                                          {"guild_auto_join_off", "Off"},
                                                          {"guild_create_button", "Create"},
                                                          {"guild_save_button", "Save"},
                                                          {"guild_emblem_header", "Choose an emblem"},
                                                          {"guild_join_min_level_plus", "Level {levelAmount}+"},
                                                          {"guild_make_leader", "Make leader"},
                                                          {"guild_kick_player", "Remove"},
                                                          {"ok", "OK"},
                                                          {"close", "Close"},
                                                          {"guild_capacity_label", "{curr}/{max} members"},
                                                          {"guild_roster_label", "Members {curr}/{max}"},
                                                          {"guild_join_policy_closed", "Approval needed"},
                                                          {"guild_total_score_label", "Total score"},
                                                          {"guild_weekly_helps_label", "Helps this week"},
                                                          {"guild_join_policy_label", "Joining"},
                                                          {"guild_min_level_label", "Minimum level"},
                                                          {"guild_edit_button", "Edit"},
                                                          {"guild_edit_roster_button", "Members"},
                                                          {"guild_leave_button", "Leave"},
                                                          {"player_profile_last_seen", "Last seen {lastSeenAgo}"}}) {
      localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
    }
  }
};

// Each dialog's controls take a finger's tap and keep their taps, and its texts read, at every phone size.
TEST_F(TeamDialogsScreenshotTest, TheDialogsAtPhoneSizes) {
  // Takes whatever dialog is open through the walk sizes. The half second after each change of
  // size lets the layout settle, and also lets a dialog that was closed just before the call
  // finish going away.
  const auto shoot = [&](const std::string& name) {
    for (const ScreenSize& size : kWalkSizes) {
      SCOPED_TRACE(name + " at " + size.Name());
      ui.Harness.SetScreenSize(size.width, size.height);
      ui.Harness.Advance(0.5);
      EXPECT_TRUE(ui.Harness.Screenshot(Screens() / (name + "_" + size.Name() + ".png")));
      for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered,
                               Engine::ScreenScan::Check::Contrast})
        EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty());
    }
  };
  SignIn(LedTeam(10, 1, "emblem_anchor"));
  CreateEditTeamDialog& dialog = Open(teams->MyTeamRecord());
  // The error is written straight into the label, with no refused save, so that the edit dialog is
  // scanned with its error line filled.
  dialog.TeamNameError->SetText("The name was changed too recently");
  dialog.OnTeamBadgeClicked();
  Shown<TeamEmblemSelectionDialog>();
  ui.Harness.Frame(2);
  shoot("team_emblem_picker");
  // The picker lies over the edit dialog, so it must be gone before the edit dialog is shot;
  // otherwise the scan would report the controls beneath it as covered.
  Find<TeamEmblemSelectionDialog>()->Close();
  ui.Harness.Advance(0.5);
  shoot("team_edit");
  dialog.Close();
  ui.Harness.Advance(0.5);
  // Without a team passed in, the dialog opens for a creation even though the player is signed in
  // with a team.
  Open();
  shoot("team_create");
  Find<CreateEditTeamDialog>()->Close();
  // The member entry is the player's own, while the name and level shown come from Ann's profile,
  // which is passed in separately.
  EditTeamMemberDialog::Display(*teams->MyTeamRecord()->GetMember(kMe), &behind, AnnsProfile());
  Shown<EditTeamMemberDialog>().GetNode();
  shoot("team_member_admin");
  Find<EditTeamMemberDialog>()->Close();
  TeamInfoDialog::Display(*teams->MyTeamRecord(), &behind);
  Shown<TeamInfoDialog>();
  shoot("team_info_leader");
}

// However long a name the player types, it stays on its field's one line: it covers neither the title
// above nor the refusal, the level and the buttons below, and stays on the screen.
TEST_F(TeamDialogsScreenshotTest, ANameFarTooLongStaysInItsFieldAtEverySize) {
  localizer.SetPhrase(Common::Loc::GeneralSheet, "guild_error_team_name_too_long", "That name is too long");
  SignIn(LedTeam(10, 1, "emblem_anchor"));
  CreateEditTeamDialog& dialog = Open(teams->MyTeamRecord());
  // 220 letters are far beyond the limit of 36, so the save is refused and the error line appears
  // below the field. The assertion on its text makes sure the line is there for the overlap scan
  // to judge.
  dialog.TeamNameInput->SetText(std::string(220, 'x'));
  dialog.OnSaveClicked();
  ASSERT_EQ(dialog.TeamNameError->Text(), "That name is too long");
  for (const ScreenSize& size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    ui.Harness.Advance(0.5);
    EXPECT_THAT(EveryScreenFinding(ui.Harness), ::testing::IsEmpty());
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_edit_long_name_" + size.Name() + ".png")));
  }
}

TEST_F(TeamDialogsScreenshotTest, TheTeamDialogForEachStanding) {
  for (const auto& [key, phrase] :
       std::vector<std::pair<std::string, std::string>>{{"close", "Schließen"},
                                                        {"guild_tab_chat", "Chat"},
                                                        {"guild_tab_my_team", "My team"},
                                                        {"guild_tab_search", "Find"},
                                                        {"guild_tab_requests", "Requests"},
                                                        {"guild_tab_events", "Events"},
                                                        {"guild_edit_prompt", "Tap a team mate to manage them"},
                                                        {"guild_search_button", "Search"},
                                                        {"guild_create_header", "Found a team"},
                                                        {"guild_recommended_label", "Teams for you"},
                                                        {"guild_search_no_teams_found", "No teams found"},
                                                        {"guild_capacity_label_with_members", "{curr}/{max} members"},
                                                        {"guild_join_button", "Join"},
                                                        {"guild_request_join_button", "Ask to join"},
                                                        {"guild_full_label", "Full"},
                                                        {"guild_waiting_label", "Waiting"},
                                                        {"guild_approved", "Approved"},
                                                        {"guild_declined", "Declined"}}) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
  }
  const struct {
    const char* name;
    std::int32_t role;
  } cases[] = {{"no_team", -1}, {"member", 0}, {"officer", 1}, {"leader", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.role < 0) {
      SignIn();
      (*bed.Record().mutable_flags())[Content::TeamsFlag] = 1;
      JsonValue recommended = JsonValue::array();
      // Each entry holds a team's id, join policy and member count. The id also picks the name and
      // emblem through id - 3, so the ids must run on from 3 without a gap. For id 4 that is index
      // 1, the Badgers with the lantern, whose policy 1 also marks the player as waiting.
      for (const auto& [id, policy, members] :
           std::vector<std::tuple<int, int, int>>{{3, 0, 12}, {4, 1, 5}, {5, 0, 20}}) {
        JsonValue raw = TeamObjects::Summary(id, std::vector<std::string>{"Otters#3", "Badgers#4", "Herons#5"}[id - 3]);
        raw["TeamJoinPolicy"] = policy;
        raw["MemberCount"] = members;
        raw["TeamEmblem"] = std::vector<std::string>{"emblem_acorn", "emblem_lantern", "emblem_thistle"}[id - 3];
        raw["MinLevel"] = 1;
        // The player asked to join the approval team: its row shows the waiting marker.
        raw["IsAwaiting"] = policy == 1;
        recommended.push_back(raw);
      }
      // The recommendations are fetched when the dialog opens, so their answer has to be queued
      // before that.
      peer.Reply({Ok({{"Results", recommended}})});
    } else {
      JsonValue team = TeamWithMe(c.role, 3);
      team["Emblem"] = "emblem_comet";
      team["PendingRequests"] =
          JsonValue::array({{{"PlayerId", 300}, {"OccuredOn", 1}}, {{"PlayerId", 301}, {"OccuredOn", 2}}});
      SignIn(team);
      // The two players who asked to join get their profiles put into the cache by hand, so that
      // their rows have names and pictures. Their levels follow from the id: 300 gives 40 and 301
      // gives 41.
      for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{300, "Ann#3"}, {301, "Bo#4"}}) {
        auto profile = Services::Social::PlayerProfile::Parse(
            JsonValue{{"PlayerId", id}, {"AppId", 5}, {"ScreenName", name}, {"AvatarUrl", "Avatar:Cat"}});
        profile->XpLevel = 40 + id % 10;
        peer.social.Profiles()->Add(profile);
      }
    }
    TeamDialog::Display();
    auto& dialog = Shown<TeamDialog>();
    Finish(dialog.LastFill());
    if (c.role >= 0) {
      // The tab fills its roster again, behind its loading shade until the profiles' answer comes.
      dialog.TabButtons->SetTabActive(TeamDialog::TabNameMyTeam);
      Finish(dialog.LastFill());
    }
    // A search longer than its field keeps to the field's line.
    if (c.role < 0)
      dialog.SearchInput->SetText(
          "The Very Long Named Team Of Otters, Badgers, Herons And All Of Their Friends And Neighbours");
    ui.Harness.Frame(2);
    // Each shot is scanned for touch targets, contrast and clipped text. Covered controls are
    // checked for the player without a team alone.
    const auto shoot = [&](const std::string& view) {
      for (const ScreenSize& size : kPhoneSizes) {
        ui.Harness.SetScreenSize(size.width, size.height);
        ui.Harness.Advance(0.5);
        EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_dialog_" + view + "_" + size.Name() + ".png")));
        SCOPED_TRACE(view + " at " + size.Name());
        EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty());
        EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
        EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::ClippedText), ::testing::IsEmpty());
        if (c.role < 0)
          EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Covered), ::testing::IsEmpty());
      }
    };
    shoot(c.name);
    // The requests tab exists from officer up, so just these roles get a second set of pictures.
    // The approval is marked on the cells directly, without an approve click, to have the result
    // in the picture.
    if (c.role >= 1) {
      dialog.TabButtons->SetTabActive(TeamDialog::TabNameRequests);
      Finish(dialog.LastFill());
      for (JoinRequestCell* cell : dialog.PendingRequestContents->GetNode().GetComponentsInChildren<JoinRequestCell>())
        cell->MarkApproved(301);
      shoot(std::string(c.name) + "_requests");
    }
    dialog.Close();
    ui.Harness.Advance(0.5);
    // As in the earlier loops, the locator lets go of the manager before it is destroyed, and the
    // next role starts from a fresh sign-in.
    ServiceLocator::SetTeams(nullptr);
    teams.reset();
  }
}

// As a French player sees the search tab: while the recommendations load, the game's busy overlay with its title
// over the whole dialog; once they fail, the dialog as it was with the failure said under the search field.
TEST_F(TeamDialogsScreenshotTest, TheSearchTabWhileItLoadsAndOnceItFailed) {
  Testing::LoadBakedSheet(localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
  SignIn();
  peer.Reply({Refused(1)});
  // The refusal is already queued but held back, so the same dialog can be looked at twice: first
  // while it loads, then once the answer is let through.
  peer.HoldReplies(true);
  TeamDialog::Display();
  auto& dialog = Shown<TeamDialog>();
  constexpr ScreenSize kSizes[] = {{540, 960}, {1080, 2400}};
  for (const ScreenSize& size : kSizes) {
    SCOPED_TRACE("loading at " + size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    ui.Harness.Advance(0.5);
    const LoadingScreen* overlay = LoadingScreen::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->LoadingScreenTitle->Text(), "Un instant");
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_dialog_loading_fr_" + size.Name() + ".png")));
    // The overlay's rectangle must have at least the area of the screen, 518,400 pixels at 540 by
    // 960. An overlay that merely filled the dialog would fall short of it.
    const Engine::Rect covers = ui.Harness.Find(overlay->GetNode().Path()).ScreenRect();
    EXPECT_GE(covers.width * covers.height, static_cast<float>(size.width * size.height))
        << "the overlay lies over the whole game, as the walk waits for";
    // The overlay lies over the dialog on purpose while loading, so this pass looks at contrast
    // and clipped text alone. After the failure the overlay is gone and the full set of scans
    // applies.
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::ClippedText})
      EXPECT_THAT(ScreenFindings(ui.Harness, check), ::testing::IsEmpty());
  }
  peer.HoldReplies(false);
  Finish(dialog.LastFill());
  // The text comes from the French sheet loaded above, so this also shows that the failure has a
  // translation there.
  EXPECT_EQ(dialog.SearchErrorText->Text(), "Les équipes n'ont pas pu être chargées. Réessayez.");
  for (const ScreenSize& size : kSizes) {
    SCOPED_TRACE("failed at " + size.Name());
    ui.Harness.SetScreenSize(size.width, size.height);
    ui.Harness.Advance(0.5);
    EXPECT_TRUE(ui.Harness.Screenshot(Screens() / ("team_dialog_failed_fr_" + size.Name() + ".png")));
    EXPECT_THAT(EveryScreenFinding(ui.Harness), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace Vevidu::Game
