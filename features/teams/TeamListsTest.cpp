// The rows of the team lists (a team of the search lists, a join request)
// and the team button of the feature bar, over the team dialogs' loopback bed.

#include "features/teams/TeamCell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/NodeBuilder.h"
#include "features/teams/JoinRequestCell.h"
#include "features/teams/TeamDialog.h"
#include "features/teams/TeamDialogsTestBed.h"
#include "features/teams/TeamHUDButton.h"
#include "features/teams/TeamInfoDialog.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureWidgetTemplates.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace TeamsTesting;

// A team summary as the search lists receive it.
Services::Social::TeamSummary Team(std::int64_t id, std::int32_t policy, std::int32_t members,
                                   const std::string& emblem = "emblem_acorn") {
  // The summary goes through BaseParse like a received one, so the "#9" in "Badgers#9" is there
  // for the cell to drop. MinLevel 1 keeps the level check out of the way unless a test raises it.
  JsonValue raw = TeamObjects::Summary(id, "Badgers#" + std::to_string(id));
  raw["TeamJoinPolicy"] = policy;
  raw["MemberCount"] = members;
  raw["TeamEmblem"] = emblem;
  raw["MinLevel"] = 1;
  Services::Social::TeamSummary summary;
  summary.BaseParse(raw);
  return summary;
}

// Reads the node's own active flag, not that of its parents. An empty reference counts as hidden,
// so a false result does not prove that the node exists.
bool IsShown(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveSelf(); }

// Shared by the fixtures further down. `raster` is handed on to the base and stays false except
// for the screenshot fixture. The constructor turns the teams feature on; a test that needs it
// locked sets the flag back to 0.
class TeamListsTest : public TeamDialogsTest {
 protected:
  explicit TeamListsTest(bool raster = false) : TeamDialogsTest(raster) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, "guild_capacity_label_with_members", "{curr} of {max}");
    (*bed.Record().mutable_flags())[Content::TeamsFlag] = 1;
  }
  // The team dialog of a player without a team, its recommendations answered with `teams`.
  TeamDialog& OpenWithoutATeam(const std::vector<Services::Social::TeamSummary>& teams) {
    SignIn();
    JsonValue results = JsonValue::array();
    // Only the id, name, policy and emblem of `teams` reach the answer. MinLevel is always 1 and
    // the member count is the one TeamObjects::Summary writes, so a test that needs another count,
    // level or awaiting state must hand its row to a cell with Give.
    for (const auto& team : teams) {
      JsonValue raw = TeamObjects::Summary(team.TeamId, team.TeamName);
      raw["TeamJoinPolicy"] = static_cast<int>(team.JoinPolicy);
      raw["TeamEmblem"] = team.TeamEmblem;
      raw["MinLevel"] = 1;
      results.push_back(raw);
    }
    // The answer is queued before Display, because showing the dialog is what asks for the
    // recommendations. Finishing LastFill then makes sure the rows exist before a test looks for
    // them.
    peer.Reply({Ok({{"Results", results}})});
    dialogClosed = TeamDialog::Display();
    TeamDialog& dialog = Shown<TeamDialog>();
    Finish(dialog.LastFill());
    return dialog;
  }
  template <class Cell>
  std::vector<Cell*> Cells(ScrollingListView& list) const {
    // The list's prefab may itself be found among the children, so it is left out along with
    // inactive cells. The tests index the result, and so rely on the children being found in row
    // order.
    std::vector<Cell*> shown;
    for (Cell* cell : list.GetNode().GetComponentsInChildren<Cell>()) {
      if (cell != list.ListItemPrefab.Get() && cell->GetNode().ActiveInHierarchy()) shown.push_back(cell);
    }
    return shown;
  }
  // Fills the cell directly, without the list, so one cell can be given any row. The row keeps a
  // plain pointer to the dialog, which must still exist when the cell is tapped.
  static void Give(TeamCell& cell, TeamDialog& dialog, const Services::Social::TeamSummary& team) {
    auto row = std::make_shared<TeamCellData>();
    row->Summary = team;
    row->ContainingDialog = &dialog;
    cell.SetData(row, nullptr);
  }

  // Starts out completed, and only OpenWithoutATeam replaces it. A test that checks whether the
  // dialog closed has to open it that way, or it reads this initial value.
  Engine::Task<bool> dialogClosed = Engine::Task<bool>::FromResult(true);
};

TEST_F(TeamListsTest, TheRecommendedTeamsAreDrawnInTheOrderReceived) {
  // The ids fall from 9 to 4, so a list sorted by id would fail here.
  TeamDialog& dialog = OpenWithoutATeam({Team(9, 0, 2), Team(4, 1, 2, "emblem_comet")});
  const auto cells = Cells<TeamCell>(*dialog.RecommendedSearchContents);
  ASSERT_EQ(cells.size(), 2U);
  EXPECT_EQ(cells[0]->TeamName->Text(), "Badgers");
  EXPECT_EQ(cells[0]->CurrTeam.TeamId, 9);
  EXPECT_EQ(cells[1]->CurrTeam.TeamId, 4);
  EXPECT_EQ(cells[0]->MemberCapacityLabel->Text(), "2 of 20");
  EXPECT_TRUE(cells[0]->RenderedEmblem) << "a known emblem fills the placeholder";
}

// One cell given row after row, as a scrolling list reuses it.
TEST_F(TeamListsTest, AReusedTeamRowDrawsEverythingFromItsNewRow) {
  TeamDialog& dialog = OpenWithoutATeam({Team(9, 0, 2)});
  TeamCell& cell = *Cells<TeamCell>(*dialog.RecommendedSearchContents).at(0);
  auto awaiting = Team(5, 1, 2);
  awaiting.IsAwaiting = true;
  auto tooHigh = Team(6, 0, 2);
  tooHigh.MinLevel = 99;
  // At most one of the four markers and buttons is expected for each row. The order matters
  // because the cell is the same throughout: 20 members of 20 show the full label, then 19 must
  // take it away again. The unknown emblem comes last, after rows that did draw one, so a leftover
  // would be seen.
  const struct {
    const char* name;
    Services::Social::TeamSummary team;
    bool full, waiting, open, approval, emblem;
  } cases[] = {
      {"a full team", Team(1, 0, 20), true, false, false, false, true},
      {"the same cell with free places", Team(2, 0, 19), false, false, true, false, true},
      {"an approval team", Team(3, 1, 2), false, false, false, true, true},
      {"a closed team takes the open button", Team(4, 2, 2), false, false, true, false, true},
      {"a team the player awaits", awaiting, false, true, false, false, true},
      {"a team above the player's level", tooHigh, false, false, false, false, true},
      {"an unknown emblem", Team(7, 0, 2, "no_such_emblem"), false, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Give(cell, dialog, c.team);
    EXPECT_EQ(IsShown(cell.FullLabel), c.full);
    EXPECT_EQ(IsShown(cell.WaitingLabel), c.waiting);
    EXPECT_EQ(IsShown(cell.OpenJoinButton), c.open);
    EXPECT_EQ(IsShown(cell.ApprovalNeededButton), c.approval);
    // Filling a row never turns on the animated waiting label. That one belongs to a join the
    // player has just asked for, as the approval test below shows.
    EXPECT_FALSE(cell.WaitingLabelAnimated->GetNode().ActiveSelf());
    EXPECT_EQ(static_cast<bool>(cell.RenderedEmblem), c.emblem);
    // RenderedEmblem has to be right as soon as the row is given, but the container's children are
    // counted only after a frame, which gives the replaced emblem's node time to go.
    ui.Harness.Frame();
    EXPECT_EQ(cell.TeamEmblem->Children().size(), c.emblem ? 1U : 0U) << "no emblem of an earlier row stays";
  }
}

TEST_F(TeamListsTest, APlayerWithATeamSeesNoMarkerAndNoButton) {
  SignIn(TeamWithMe(0, 1));
  TeamDialog::Display();
  TeamDialog& dialog = Shown<TeamDialog>();
  // The list's prefab serves as the cell here, so no search has to be answered to get a row.
  auto* cell = dynamic_cast<TeamCell*>(dialog.SearchContents->ListItemPrefab.Get());
  ASSERT_NE(cell, nullptr);
  auto awaiting = Team(5, 1, 2);
  awaiting.IsAwaiting = true;
  // For a player without a team these four rows would show, in turn, the full label, the open
  // button, the approval button and the waiting label. Belonging to a team must hide each of them.
  for (const auto& team : {Team(1, 0, 20), Team(2, 0, 2), Team(3, 1, 2), awaiting}) {
    Give(*cell, dialog, team);
    EXPECT_FALSE(IsShown(cell->FullLabel));
    EXPECT_FALSE(IsShown(cell->WaitingLabel));
    EXPECT_FALSE(IsShown(cell->OpenJoinButton));
    EXPECT_FALSE(IsShown(cell->ApprovalNeededButton));
  }
}

TEST_F(TeamListsTest, AnApprovalRowShowsTheWaitingMarkerBeforeTheAnswerAndKeepsTheDialog) {
  TeamDialog& dialog = OpenWithoutATeam({Team(3, 1, 2)});
  TeamCell& cell = *Cells<TeamCell>(*dialog.RecommendedSearchContents).at(0);
  ASSERT_TRUE(IsShown(cell.ApprovalNeededButton));
  // The answer is queued first, but nothing runs the loop until Finish. The two checks right after
  // the click therefore see the row as it is while the request is still under way.
  peer.Reply({Ok()});
  cell.OnJoinClicked();
  EXPECT_FALSE(IsShown(cell.ApprovalNeededButton)) << "at once, before the service answers";
  EXPECT_TRUE(cell.WaitingLabelAnimated->GetNode().ActiveSelf());
  Finish(cell.LastJoin());
  EXPECT_EQ(TeamPosts("Join"), 1U);
  EXPECT_FALSE(dialogClosed.IsCompleted()) << "only a request was filed";
  EXPECT_TRUE(cell.WaitingLabelAnimated->GetNode().ActiveSelf());
}

TEST_F(TeamListsTest, JoiningAnOpenTeamFromItsRowReplacesTheDialog) {
  TeamDialog& dialog = OpenWithoutATeam({Team(9, 0, 2)});
  TeamCell& cell = *Cells<TeamCell>(*dialog.RecommendedSearchContents).at(0);
  // The answer's team gets id 9, the id of the row that was tapped, so the joined team is the one
  // asked for.
  JsonValue joined = TeamWithMe(0, 1, 0);
  joined["TeamId"] = 9;
  peer.Reply({Ok({{"NewTeam", joined}})});
  // The comma makes the click run before LastJoin is read. The task is kept in a local because a
  // successful join replaces the dialog, and the cell that holds the task goes with it.
  const Engine::Task<void> join = (cell.OnJoinClicked(), cell.LastJoin());
  Finish(join);
  EXPECT_TRUE(dialogClosed.IsCompleted());
  EXPECT_EQ(ui.Bindings.UI.Root->GetComponentsInChildren<TeamDialog>().size(), 1U) << "one fresh dialog";
}

TEST_F(TeamListsTest, TappingARowOpensTheTeamsInfo) {
  TeamDialog& dialog = OpenWithoutATeam({Team(9, 0, 2)});
  Cells<TeamCell>(*dialog.RecommendedSearchContents).at(0)->OnClick();
  EXPECT_EQ(Shown<TeamInfoDialog>().TeamNameText->Text(), "Badgers");
}

class JoinRequestRowsTest : public TeamListsTest {
 protected:
  JoinRequestRowsTest() {
    // Each phrase is its own key, so a label's text can be compared with the key itself.
    for (const char* key : {"guild_approved", "guild_declined"}) {
      localizer.SetPhrase(Common::Loc::GeneralSheet, key, key);
    }
  }
  // An officer's team with requests from 300 and 301, whose profiles are cached.
  TeamDialog& OpenRequests() {
    JsonValue team = TeamWithMe(1, 1);
    team["PendingRequests"] =
        JsonValue::array({{{"PlayerId", 300}, {"OccuredOn", 1}}, {{"PlayerId", 301}, {"OccuredOn", 2}}});
    SignIn(team);
    // Both profiles are in the cache before the dialog opens, so the rows can show names and
    // levels although no answer is queued for them. Level 1234 is large enough to show the
    // thousands separator, as "1,234".
    for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{{300, "Ann#3"}, {301, "Bo#4"}}) {
      const std::string raw = R"({"PlayerId":)" + std::to_string(id) + R"(,"AppId":5,"ScreenName":")" + name +
                              R"(","AvatarUrl":"Avatar:Cat"})";
      auto profile = Services::Social::PlayerProfile::Parse(Common::Json::Deserialize(raw));
      profile->XpLevel = 1234;
      peer.social.Profiles()->Add(profile);
    }
    TeamDialog::Display();
    TeamDialog& dialog = Shown<TeamDialog>();
    // The tab is switched before LastFill is read, so that the fill being waited for is that of
    // the requests.
    dialog.TabButtons->SetTabActive(TeamDialog::TabNameRequests);
    Finish(dialog.LastFill());
    return dialog;
  }
  // The index counts the visible rows from 0, and at() throws when there are too few.
  JoinRequestCell& Row(TeamDialog& dialog, std::size_t index) {
    return *Cells<JoinRequestCell>(*dialog.PendingRequestContents).at(index);
  }
  static void Give(JoinRequestCell& cell, TeamDialog& dialog, std::int64_t playerId) {
    auto row = std::make_shared<JoinRequestData>();
    row->PlayerId = playerId;
    // The same id goes into the row, its profile and its request, so they agree whichever of them
    // the cell reads.
    row->PlayerProfile.PlayerId = playerId;
    row->PlayerProfile.ScreenName = "Cy#9";
    row->Request.PlayerId = playerId;
    row->ContainingDialog = &dialog;
    cell.SetData(row, nullptr);
  }
};

TEST_F(JoinRequestRowsTest, ARequestRowShowsTheRequesterAndApprovingMarksItAtOnce) {
  TeamDialog& dialog = OpenRequests();
  ASSERT_EQ(Cells<JoinRequestCell>(*dialog.PendingRequestContents).size(), 2U);
  JoinRequestCell& ann = Row(dialog, 0);
  EXPECT_EQ(ann.ScreenName->Text(), "Ann");
  EXPECT_EQ(ann.LevelLabel->Text(), "1,234");
  EXPECT_FALSE(IsShown(ann.AcceptedState));
  EXPECT_FALSE(IsShown(ann.DeclinedState));

  peer.Reply({Ok()});
  ann.OnAcceptClicked();
  EXPECT_TRUE(IsShown(ann.AcceptedState)) << "before the service answers";
  EXPECT_TRUE(ann.AcceptedAnimatedLabel->GetNode().ActiveSelf());
  EXPECT_FALSE(IsShown(ann.AcceptedLabel));
  // The dialog remembers the decision by player id, apart from the cell that shows it. This is
  // what lets a row be redrawn with its mark later.
  EXPECT_TRUE(dialog.HasAcceptedThisView(300));

  JoinRequestCell& bo = Row(dialog, 1);
  // This row belongs to 301, so a mark meant for 300 must pass it by.
  bo.MarkApproved(300);
  EXPECT_FALSE(IsShown(bo.AcceptedState)) << "a mark for another requester changes nothing";
  peer.Reply({Ok()});
  bo.OnCancelClicked();
  EXPECT_TRUE(IsShown(bo.DeclinedState));
  EXPECT_TRUE(dialog.HasDeclinedThisView(301));
  // The marks appear at once but the posts may follow later, so both the peer's loop and the
  // interface are stepped until two posts have arrived. The sum is used because either kind may
  // come first.
  Engine::PumpUntil(peer.loop, [&] {
    if (TeamPosts("ApproveInvite") + TeamPosts("IgnoreInvites") >= 2U) return true;
    peer.loop.Frame(0.05);
    ui.Harness.Frame();
    return false;
  });
  EXPECT_EQ(TeamPosts("ApproveInvite") + TeamPosts("IgnoreInvites"), 2U);
}

// A row scrolled out and back, or a cell reused for another requester.
TEST_F(JoinRequestRowsTest, ARedrawnRowShowsTheStillMarkOfItsOwnRequester) {
  TeamDialog& dialog = OpenRequests();
  JoinRequestCell& cell = Row(dialog, 0);
  peer.Reply({Ok(), Ok()});
  cell.OnAcceptClicked();
  // The cell goes from 300 to 302 and back. The mark must vanish for 302, who was never answered,
  // and return for 300 from the dialog's memory, this time as the still label because the
  // animation belongs to the tap.
  Give(cell, dialog, 302);
  EXPECT_FALSE(IsShown(cell.AcceptedState)) << "another requester has no mark";
  EXPECT_EQ(cell.ScreenName->Text(), "Cy");
  Give(cell, dialog, 300);
  EXPECT_TRUE(IsShown(cell.AcceptedState));
  EXPECT_TRUE(IsShown(cell.AcceptedLabel)) << "the still mark";
  EXPECT_FALSE(cell.AcceptedAnimatedLabel->GetNode().ActiveSelf());
  EXPECT_EQ(cell.AcceptedAnimatedLabel->Text(), "guild_approved");
}

class TeamHUDButtonTest : public TeamListsTest {
 protected:
  explicit TeamHUDButtonTest(bool raster = false) : TeamListsTest(raster) {}
  // The button is cloned and initialised once, on the first call, and rendered on every call. A
  // test can change the team or the flags and call this again to see the same button redrawn. The
  // node tree owns the button; `button_` only points to it.
  TeamHUDButton& Button() {
    if (button_ == nullptr) {
      Engine::Node& node =
          Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(TeamHUDButton::AssetPath), ui.Bindings.UI.Root);
      button_ = node.GetComponent<TeamHUDButton>();
      button_->Init();
    }
    button_->Render();
    return *button_;
  }
  // A team whose requests by the player have `gifts` unclaimed answers.
  static JsonValue TeamWithGifts(std::int32_t myRole, int requests, int gifts, const std::string& emblem) {
    // Each clicker on the player's own request is one gift to claim. For example, 2 requests and 1
    // gift give clicker 100 and pending players 300 and 301.
    JsonValue clickers = JsonValue::array();
    for (int i = 0; i < gifts; ++i) clickers.push_back(TeamObjects::Clicker(100 + i, kNoonish));
    JsonValue team = TeamObjects::Team(
        7, JsonValue::array(
               {TeamObjects::Member(kMe, myRole, JsonValue::array({TeamObjects::Request("mine", kMe, clickers)})),
                TeamObjects::Member(100)}));
    // A full team carries its emblem under "Emblem", unlike a summary, which uses "TeamEmblem".
    team["Emblem"] = emblem;
    JsonValue pending = JsonValue::array();
    for (int i = 0; i < requests; ++i) pending.push_back({{"PlayerId", 300 + i}, {"OccuredOn", 1}});
    team["PendingRequests"] = pending;
    return team;
  }
  static constexpr std::int64_t kNoonish = 0;

  TeamHUDButton* button_ = nullptr;
};

TEST_F(TeamHUDButtonTest, TheFeatureBarSlotHoldsTheTeamButton) {
  // The templates have to be registered before the bar is created, since the bar fills its slots
  // from them.
  RegisterFeatureWidgetTemplates();
  FeatureBar* bar = FeatureBar::Create(ui.UI, false);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->TeamButton);
  auto* own = dynamic_cast<TeamHUDButton*>(bar->TeamButton.Get());
  ASSERT_NE(own, nullptr) << "the team's own button, not the placeholder";
  const auto& row = own->GetNode().Parent()->Children();
  const std::string name = own->GetNode().Name();
  EXPECT_EQ(std::count_if(row.begin(), row.end(), [&](const Engine::Node* n) { return n->Name() == name; }), 1)
      << "the placeholder is gone";
}

TEST_F(TeamHUDButtonTest, TheBadgeCountsWhatWaitsForThePlayer) {
  // Gifts count for everyone, join requests only for officers and leaders. With 2 requests and 1
  // gift an officer sees 2 + 1 = 3, while a member sees 1. A count of zero hides the badge, so its
  // text is not checked.
  const struct {
    const char* name;
    std::int32_t role;
    int requests, gifts;
    bool badge;
    const char* count;
  } cases[] = {
      {"an officer with 2 requests and 1 gift", 1, 2, 1, true, "3"},
      {"a leader with 2 requests", 2, 2, 0, true, "2"},
      {"a member with the same", 0, 2, 1, true, "1"},
      {"nothing waiting", 1, 0, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn(TeamWithGifts(c.role, c.requests, c.gifts, "emblem_comet"), true);
    // The clock must be set before Button renders, and 1000 puts it after the clickers' time of 0.
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(1000));
    TeamHUDButton& button = Button();
    EXPECT_TRUE(button.GetNode().ActiveSelf());
    EXPECT_EQ(IsShown(button.BadgeGO), c.badge);
    if (c.badge) {
      EXPECT_EQ(button.BadgeValue->Text(), c.count);
    }
    // The locator lets go of the service before it is destroyed, and the next case signs in
    // afresh. The button itself lives on through all the cases.
    ServiceLocator::SetTeams(nullptr);
    teams.reset();
  }
}

TEST_F(TeamHUDButtonTest, TheEmblemFollowsTheTeamAndItsChanges) {
  SignIn(TeamWithGifts(0, 0, 0, "emblem_comet"), true);
  TeamHUDButton& button = Button();
  EXPECT_FALSE(IsShown(button.DefaultIcon));
  EXPECT_EQ(button.CurrentlyLoadedEmblem(), "emblem_comet");
  ASSERT_TRUE(button.RenderedEmblem);
  // Kept only to compare addresses. The node may be gone after the change, so this pointer must
  // not be followed.
  const Engine::Node* comet = button.RenderedEmblem.Get();

  // The emblem is changed in the record itself, so it is the next Render that has to notice the
  // difference.
  teams->MyTeamRecord()->Emblem = "emblem_anchor";
  button.Render();
  ui.Harness.Frame();
  EXPECT_EQ(button.CurrentlyLoadedEmblem(), "emblem_anchor");
  EXPECT_NE(button.RenderedEmblem.Get(), comet);
  EXPECT_EQ(button.EmblemContainer->GetNode().Children().size(), 1U) << "the new emblem alone";

  // Leaving: the default icon; a team of the same emblem loads it again.
  SignIn(nullptr, true);
  button.Render();
  ui.Harness.Frame();
  EXPECT_TRUE(IsShown(button.DefaultIcon));
  EXPECT_FALSE(button.EmblemContainer->GetNode().ActiveSelf());
  EXPECT_FALSE(button.RenderedEmblem);
  // The remembered name must be cleared on leaving. If "emblem_anchor" stayed, the next team with
  // that emblem would seem to be loaded already and the button would remain without a picture.
  EXPECT_TRUE(button.CurrentlyLoadedEmblem().empty());
  SignIn(TeamWithGifts(0, 0, 0, "emblem_anchor"), true);
  button.Render();
  EXPECT_TRUE(button.RenderedEmblem);
  EXPECT_TRUE(button.EmblemContainer->GetNode().ActiveSelf());
}

TEST_F(TeamHUDButtonTest, ATapOnTheTeamsEmblemOpensTheTeamDialog) {
  SignIn(TeamWithGifts(0, 0, 0, "emblem_comet"), true);
  TeamHUDButton& button = Button();
  // A frame runs first so that the emblem has been laid out when its rectangle is read.
  ui.Harness.Frame();
  ASSERT_TRUE(button.RenderedEmblem);
  const Engine::Vec2 emblem =
      Engine::NodeQuery({button.RenderedEmblem.Get()}, static_cast<const Engine::DrawList*>(nullptr))
          .ScreenRect()
          .Center();
  // The tap goes through the pointer rather than OnClick, so it also proves that the emblem lying
  // on top does not keep the touch from the button.
  ui.Harness.PointerDown(emblem);
  ui.Harness.PointerUp(emblem);
  ui.Harness.Advance(0.5);
  EXPECT_NE(Find<TeamDialog>(), nullptr) << "the emblem covers the middle of the button";
}

TEST_F(TeamHUDButtonTest, TheButtonHidesWithoutTheFeatureAndRegistersFirst) {
  SignIn(nullptr, false);
  (*bed.Record().mutable_flags())[Content::TeamsFlag] = 0;
  EXPECT_FALSE(Button().GetNode().ActiveSelf()) << "locked";
  (*bed.Record().mutable_flags())[Content::TeamsFlag] = 1;
  // Queued only now, because the locked button above must not register anyone. Rendering the
  // visible button is what starts the registration.
  peer.Reply({Ok()});
  TeamHUDButton& button = Button();
  EXPECT_TRUE(button.GetNode().ActiveSelf());
  // A fixed 40 steps of 0.05 make 2 seconds, rather than a wait for the first post, so that a
  // second registration would have time to show up.
  for (int i = 0; i < 40; ++i) {
    peer.loop.Frame(0.05);
    ui.Harness.Frame();
  }
  EXPECT_EQ(TeamPosts("Register"), 1U) << "an unregistered player registers, once";
  button.Render();
  EXPECT_EQ(TeamPosts("Register"), 1U);
}

TEST_F(TeamHUDButtonTest, AClickOpensTheTeamDialogOnlyWhenProfileAndTeamAgree) {
  for (const char* key : {"guild_load_failed_title", "guild_load_failed_body"}) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, key, key);
  }
  SignIn(nullptr, true);
  peer.Reply({Ok({{"Results", JsonValue::array()}})});
  Button().OnClick();
  // The first dialog is closed and given half a second to go, or the search for a TeamDialog at
  // the end would find it.
  Shown<TeamDialog>().Close();
  ui.Harness.Advance(0.5);

  SignIn(TeamWithMe(0, 1), true);
  // The loaded record now has a different id from the team in the player's profile, which is the
  // mismatch the click must catch.
  teams->MyTeamRecord()->TeamId = 8;
  // The sink has to exist before the click to receive its message.
  Engine::TestLogSink logs;
  Button().OnClick();
  EXPECT_EQ(Shown<AlertDialog>().HeaderText->Text(), "guild_load_failed_title");
  EXPECT_FALSE(logs.Matching("the guild we loaded didn't match!").empty());
  EXPECT_EQ(Find<TeamDialog>(), nullptr);
}

// Passes true for `raster`, since these tests need real pixels for their pictures and contrast
// checks.
class TeamHUDButtonScreenshotTest : public TeamHUDButtonTest {
 protected:
  TeamHUDButtonScreenshotTest() : TeamHUDButtonTest(true) {
    localizer.SetPhrase(Common::Loc::GeneralSheet, "guild_hud_button", "Team");
  }
};

TEST_F(TeamHUDButtonScreenshotTest, WithAndWithoutATeamAtPhoneSizes) {
  const struct {
    const char* name;
    JsonValue team;
  } cases[] = {{"no_team", nullptr}, {"officer_badge", TeamWithGifts(1, 2, 1, "emblem_lantern")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignIn(c.team, true);
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(1000));
    Button();
    // The button is not rebuilt between sizes, so each picture shows the same one after it has
    // adapted to the new screen.
    for (const ScreenSize& size : kPhoneSizes) {
      ui.Harness.SetScreenSize(size.width, size.height);
      ui.Harness.Advance(0.5);
      EXPECT_TRUE(
          ui.Harness.Screenshot(Screens() / ("team_hud_button_" + std::string(c.name) + "_" + size.Name() + ".png")));
    }
  }
}

// The team's emblem on the button keeps its name readable on its own fill at every size.
TEST_F(TeamHUDButtonScreenshotTest, TheEmblemsNameReadsOnTheButtonAtPhoneSizes) {
  // One button takes on the three emblems in turn, and each is checked for contrast alone, at
  // every phone size.
  for (const char* emblem : {"emblem_comet", "emblem_thistle", "emblem_acorn"}) {
    SCOPED_TRACE(emblem);
    SignIn(TeamWithGifts(0, 0, 0, emblem), true);
    Button();
    for (const ScreenSize& size : kPhoneSizes) {
      SCOPED_TRACE(size.Name());
      ui.Harness.SetScreenSize(size.width, size.height);
      ui.Harness.Advance(0.5);
      EXPECT_THAT(ScreenFindings(ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
