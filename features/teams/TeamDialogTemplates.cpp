/*
 * Builds the node trees of the team dialogs and of the sample emblems in code, and registers their
 * builders under asset paths. A dialog's builder adds the dialog component to the root, hangs
 * panels, labels and buttons below it, stores references to them in the dialog's fields and binds
 * clicks to its methods. Where a component is fetched back from a node, the call that puts it
 * there has to come first. Rows and cells of lists are built once and handed to their list as
 * prefabs. What is hidden here is only the starting state, which the stored references let the
 * dialog change.
 */
#include "features/teams/TeamDialogTemplates.h"

#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/TabContent.h"
#include "features/teams/CreateEditTeamDialog.h"
#include "features/teams/EditTeamMemberDialog.h"
#include "features/teams/TeamChatTemplates.h"
#include "features/teams/TeamChatView.h"
#include "features/teams/TeamCoinCounter.h"
#include "features/teams/TeamDialog.h"
#include "features/teams/TeamEmblemOptionCell.h"
#include "features/teams/TeamEmblemSelectionDialog.h"
#include "features/teams/TeamEventView.h"
#include "features/teams/TeamInfoDialog.h"
#include "features/teams/TeamListTemplates.h"
#include "features/teams/TeamMemberCell.h"
#include "features/teams/TeamTemplateParts.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/GridRowItem.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Align = Engine::Label::Alignment;
namespace Palette = TemplatePalette;

using namespace TeamTemplateParts;

// Every field and button of these dialogs takes a finger's tap.
constexpr float kFinger = TemplateParts::kFingerSide;

// What a player types into a field: a long text shrinks to the field's one line, and one longer still
// ends there in an ellipsis.
TextLabel& FieldText(NodeBuilder& field, float size) {
  TextLabel& typed = Text(field.Child("Text").Stretch(30, 0, 30, 0), size, Palette::Ink, Align::MiddleLeft);
  typed.wrap = false;
  typed.bestFit = true;
  typed.minSize = 28;
  // The caller's size is also the upper bound, so a short text doesn't grow to fill its field: 48
  // for the team name and 44 for the search box.
  typed.maxSize = size;
  typed.overflow = Engine::TextOverflow::Ellipsis;
  return typed;
}

void BuildCreateEditTeamDialog(NodeBuilder& root) {
  auto& dialog = root.Add<CreateEditTeamDialog>();
  NodeBuilder panel = DialogPanel(root, 960, 1500);
  dialog.HeaderLabel = Text(panel.Child("Header").StretchTop(110, 40), 60);

  NodeBuilder badge = panel.Child("TeamBadge").Anchor(AnchorPreset::Top, {0, -170}).Size(260, 260);
  badge.Panel(kBadge, 40);
  badge.Button<GameButton>().Get<GameButton>()->onClick.Bind(dialog, &CreateEditTeamDialog::OnTeamBadgeClicked);
  // The panel call above gives the badge its image. Get returns a pointer that is dereferenced
  // here, so the badge must have been given its panel by now.
  dialog.TeamBadge = *badge.Get<Engine::Image>();

  Localized(panel.Child("NameCaption").StretchTop(60, 460), "guild_name_label", 38, Palette::Grey);
  NodeBuilder field = panel.Child("TeamNameInput").Anchor(AnchorPreset::Top, {0, -530}).Size(840, kFinger);
  field.Panel(Color::White(), 24, Palette::Grey, 4);
  auto& input = field.Add<TextInput>();
  // The input shows what is typed through this label, so the label is a child of the field's node
  // and its side margins of 30 keep the text off the border.
  input.textComponent = FieldText(field, 48);
  dialog.TeamNameInput = input;
  dialog.TeamNameError = Text(panel.Child("TeamNameError").StretchTop(60, 684), 34, Palette::Red);

  NodeBuilder level = panel.Child("Level").StretchTop(kFinger, 760);
  NodeBuilder left = level.Child("LeftLevelCarouselArrow").Anchor(AnchorPreset::Left, {120, 0}).Size(kFinger, kFinger);
  Button(left, Palette::Green).onClick.Bind(dialog, &CreateEditTeamDialog::OnRequiredLevelLeftClicked);
  Text(left.Child("Arrow").Stretch(), 60, Color::White()).SetText("<");
  // The dialog gets the arrow's whole node, not just its button, so hiding it takes the "<" along
  // with it.
  dialog.LeftLevelCarouselArrow = left.GetNode();
  NodeBuilder right =
      level.Child("RightLevelCarouselArrow").Anchor(AnchorPreset::Right, {-120, 0}).Size(kFinger, kFinger);
  Button(right, Palette::Green).onClick.Bind(dialog, &CreateEditTeamDialog::OnRequiredLevelRightClicked);
  Text(right.Child("Arrow").Stretch(), 60, Color::White()).SetText(">");
  dialog.RightLevelCarouselArrow = right.GetNode();
  dialog.RequiredLevel = Text(level.Child("RequiredLevel").Stretch(230, 0, 230, 0), 44);

  NodeBuilder autoJoin = panel.Child("AutoJoin").StretchTop(kFinger, 930);
  Localized(autoJoin.Child("Caption").Stretch(60, 0, 400, 0), "guild_auto_join_label", 40);
  // The switch is two buttons on the same spot, one for each state and each with its own click
  // handler. They must keep the same anchor, offset and size, or the switch would jump when it
  // changes state.
  NodeBuilder on = autoJoin.Child("AutoJoinOnState").Anchor(AnchorPreset::Right, {-170, 0}).Size(220, kFinger);
  CaptionButton(on, "guild_auto_join_on", kSwitchOn).onClick.Bind(dialog, &CreateEditTeamDialog::OnAutoJoinOnClicked);
  dialog.AutoJoinOnState = on.GetNode();
  NodeBuilder off = autoJoin.Child("AutoJoinOffState").Anchor(AnchorPreset::Right, {-170, 0}).Size(220, kFinger);
  CaptionButton(off, "guild_auto_join_off", kSwitchOff)
      .onClick.Bind(dialog, &CreateEditTeamDialog::OnAutoJoinOffClicked);
  // On is the state shown at first. If both were left active they would lie over each other, and
  // the upper one would take the taps.
  off.Active(false);
  dialog.AutoJoinOffState = off.GetNode();

  // The create (or save) button over the close button, a gap between them.
  NodeBuilder footer = panel.Child("Footer").StretchBottom(2 * kFinger + 24, 40);
  // The footer is two finger sides plus 24 high. Create hangs from its top and close stands on its
  // bottom, which leaves exactly those 24 between them.
  NodeBuilder create = footer.Child("CreateButton").Anchor(AnchorPreset::Top).Size(460, kFinger);
  Button(create, Palette::Green).onClick.Bind(dialog, &CreateEditTeamDialog::OnCreateClicked);
  Localized(create.Child("Text").StretchTop(70, 12), "guild_create_button", 46, Color::White());
  dialog.TeamCreateCostLabel = Text(create.Child("Cost").StretchBottom(50, 12), 36, Color::White());
  dialog.CreateButton = create.GetNode();
  // Save takes the same place and size as create, since one dialog serves both for a new team and
  // for an existing one. Neither is hidden here; the dialog holds both nodes and can show the one
  // it needs.
  NodeBuilder save = footer.Child("SaveButton").Anchor(AnchorPreset::Top).Size(460, kFinger);
  CaptionButton(save, "guild_save_button", Palette::Green).onClick.Bind(dialog, &CreateEditTeamDialog::OnSaveClicked);
  dialog.SaveButton = save.GetNode();
  NodeBuilder close = footer.Child("CloseButton").AnchorBottom(0).Size(300, kFinger);
  // The member pointer names BaseDialog, so the dialog is passed to Bind as that class too.
  CaptionButton(close, "close", Palette::Grey).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// The grid has two parts: a masked viewport that scrolls, and one sample row with one sample cell,
// from which the view gets its rows. The sample row is a child of the grid, not of the viewport,
// so it isn't part of the scrolled content.
void BuildEmblemSelectionDialog(NodeBuilder& root) {
  auto& dialog = root.Add<TeamEmblemSelectionDialog>();
  NodeBuilder panel = DialogPanel(root, 960, 1300);
  Localized(panel.Child("Header").StretchTop(110, 40), "guild_emblem_header", 60);
  NodeBuilder grid = panel.Child("EmblemOptions").Stretch(40, 170, 40, 200);
  auto& view = grid.Add<ScrollingGridView>();
  dialog.EmblemOptions = view;
  // Three cells of 250, two gaps of 30 and a padding of 30 on either side come to 870, which fits
  // the grid's 880 (the panel's 960 less 40 on each side). A fourth cell or a wider one would not
  // fit.
  view.CellsPerRow = 3;
  view.RowHeight = 280;
  NodeBuilder viewport = grid.Child("Viewport").Stretch();
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  view.Scroller = viewport.Add<Engine::RecyclingScroller>();
  // This height has to agree with RowHeight above, or the rows would overlap or stand apart. The
  // cell's 250 leaves 30 of it as the space between rows.
  NodeBuilder row = grid.Child("Row").StretchTop(280);
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 30;
  layout.padding = {30, 30, 0, 0};
  layout.childAlignment = Engine::TextAnchor::MiddleLeft;
  auto& rowItem = row.Add<GridRowItem>();
  NodeBuilder item = row.Child("Cell").Size(250, 250);
  auto& cell = item.Add<TeamEmblemOptionCell>();
  // The selection fills the whole cell while the image container is inset by 18 on every side, so
  // a selected emblem shows as a frame 18 wide.
  NodeBuilder selected = item.Child("SelectedState").Stretch().Panel(kSelected, 36).Active(false);
  cell.SelectedState = selected.GetNode();
  NodeBuilder holder = item.Child("ImageContainer").Stretch(18, 18, 18, 18).Panel(kBadge, 30);
  holder.Button<GameButton>().Get<GameButton>()->onClick.Bind(cell, &TeamEmblemOptionCell::OnClick);
  cell.ImageContainer = *holder.Get<Engine::Image>();
  // The row knows its sample cell and the view knows the row. Both links are needed, as the view
  // is given no direct reference to the cell.
  rowItem.CanonicalItem = cell;
  view.RowPrefab = rowItem;
  NodeBuilder ok = panel.Child("OkButton").AnchorBottom(40).Size(420, kFinger);
  CaptionButton(ok, "ok", Palette::Green).onClick.Bind(dialog, &TeamEmblemSelectionDialog::OnOkClicked);
}

void BuildEditTeamMemberDialog(NodeBuilder& root) {
  auto& dialog = root.Add<EditTeamMemberDialog>();
  NodeBuilder panel = DialogPanel(root, 960, 1000);
  dialog.PlayerIconHolder =
      panel.Child("PlayerIconHolder").Anchor(AnchorPreset::Top, {0, -60}).Size(220, 220).Panel(kBadge, 110).GetNode();
  dialog.ScreenNameText = Text(panel.Child("ScreenName").StretchTop(80, 300), 56);
  dialog.LevelLabel = Text(panel.Child("Level").StretchTop(60, 390), 40, Palette::Grey);
  dialog.LastSeenLabel = Text(panel.Child("LastSeen").StretchTop(60, 450), 36, Palette::Grey);
  // The two buttons are 400 wide and centred 220 to either side of the middle, so a gap of 40 is
  // left between them.
  NodeBuilder leader = panel.Child("MakeLeaderButton").Anchor(AnchorPreset::Top, {-220, -560}).Size(400, kFinger);
  CaptionButton(leader, "guild_make_leader", Palette::Green)
      .onClick.Bind(dialog, &EditTeamMemberDialog::OnMakeLeaderClicked);
  NodeBuilder kick = panel.Child("KickButton").Anchor(AnchorPreset::Top, {220, -560}).Size(400, kFinger);
  CaptionButton(kick, "guild_kick_player", Palette::Red)
      .onClick.Bind(dialog, &EditTeamMemberDialog::OnKickPlayerClicked);
  NodeBuilder ok = panel.Child("OkButton").AnchorBottom(50).Size(360, kFinger);
  CaptionButton(ok, "ok", Palette::Grey).onClick.Bind(dialog, &EditTeamMemberDialog::OnOkClicked);
}

// A caption on the left of a row and its value on the right.
TextLabel& Fact(NodeBuilder& panel, const char* name, const char* captionKey, float top) {
  NodeBuilder row = panel.Child(name).StretchTop(80, top);
  // On a panel 960 wide the caption runs from 80 to 480 and the value from 480 to 880. They meet
  // in the middle without overlapping, and a panel of another width would need other margins.
  Localized(row.Child("Caption").Stretch(80, 0, 480, 0), captionKey, 38, Palette::Grey).alignment = Align::MiddleLeft;
  return Text(row.Child("Value").Stretch(480, 0, 80, 0), 40, Palette::Ink, Align::MiddleRight);
}

// The officers' layout adds the roster line and the edit button; the plain one has the join button.
void BuildTeamInfoDialog(NodeBuilder& root, bool officer) {
  // Both layouts use the same component, so the dialog has references that one of them leaves
  // empty: the officers' layout sets no join button, and the plain one sets neither the roster
  // line nor the edit button. Code that serves both has to allow for that.
  auto& dialog = root.Add<TeamInfoDialog>();
  NodeBuilder panel = DialogPanel(root, 960, 1520);
  NodeBuilder emblem = panel.Child("EmblemContainer").Anchor(AnchorPreset::Top, {0, -50}).Size(240, 240);
  dialog.EmblemContainer = *emblem.Panel(kBadge, 40).Get<Engine::Image>();
  dialog.TeamNameText = Text(panel.Child("TeamName").StretchTop(90, 310), 60);
  dialog.MemberCountLabel = Text(panel.Child("MemberCount").StretchTop(60, 400), 38, Palette::Grey);
  // The four facts are 80 high and start 90 apart, from 490 down to 760, so the last one ends at
  // 840. The footer, 560 high and 30 above the bottom of 1520, begins at 930. There is room for
  // one more row at 850, but it would touch the footer.
  dialog.TotalScoreLabel = Fact(panel, "TotalScore", "guild_total_score_label", 490);
  dialog.WeeklyHelpsLabel = Fact(panel, "WeeklyHelps", "guild_weekly_helps_label", 580);
  dialog.JoinPolicyLabel = Fact(panel, "JoinPolicy", "guild_join_policy_label", 670);
  dialog.MinLevelRequiredLabel = Fact(panel, "MinLevel", "guild_min_level_label", 760);
  // Three rows of buttons under the roster line, a finger's tap each.
  NodeBuilder footer = panel.Child("Footer").StretchBottom(560, 30);
  if (officer) {
    dialog.RosterLabelText = Text(footer.Child("Roster").StretchTop(60, 0), 38, Palette::Grey);
    NodeBuilder edit = footer.Child("EditButton").Anchor(AnchorPreset::Top, {-220, -90}).Size(400, kFinger);
    CaptionButton(edit, "guild_edit_button", Palette::Green).onClick.Bind(dialog, &TeamInfoDialog::OnEditTeamClicked);
    dialog.EditButton = edit.GetNode();
    NodeBuilder roster = footer.Child("EditRosterButton").Anchor(AnchorPreset::Top, {220, -90}).Size(400, kFinger);
    CaptionButton(roster, "guild_edit_roster_button", Palette::Green)
        .onClick.Bind(dialog, &TeamInfoDialog::OnEditRosterClicked);
  } else {
    NodeBuilder join = footer.Child("JoinButton").Anchor(AnchorPreset::Top, {0, -90}).Size(460, kFinger);
    CaptionButton(join, "guild_join_button", Palette::Green).onClick.Bind(dialog, &TeamInfoDialog::OnJoinClicked);
    dialog.JoinButtonGO = join.GetNode();
  }
  // Leave stands in both layouts, 160 below the row that holds either the edit buttons or the join
  // button. A finger side above 160 would make the two rows overlap.
  NodeBuilder leave = footer.Child("LeaveButton").Anchor(AnchorPreset::Top, {0, -250}).Size(460, kFinger);
  CaptionButton(leave, "guild_leave_button", Palette::Red).onClick.Bind(dialog, &TeamInfoDialog::OnLeaveClicked);
  dialog.LeaveButtonGO = leave.GetNode();
  NodeBuilder close = footer.Child("CloseButton").AnchorBottom(0).Size(300, kFinger);
  CaptionButton(close, "close", Palette::Grey).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// Our own badge for a sample emblem: a shield of the name's colour with the name under a mark.
TabButton& DialogTab(NodeBuilder& bar, NodeBuilder& body, TabContainer& container, const char* name,
                     const char* caption) {
  constexpr float kWidth = 176;
  // Builds one tab in two places: its button in the bar and its page in the body, joined through
  // the tab's Contents. The name serves as the tab's key and names both nodes, so "Search" gives a
  // page called "SearchContent". The page is created empty; the caller fills it through the
  // returned tab.
  NodeBuilder button = bar.Child(name).Size(kWidth, TemplateParts::kFingerSide);
  auto& tab = button.Add<TabButton>();
  tab.TabName = name;
  // The two looks are separate full-size panels and the caption is their sibling, so switching
  // from one look to the other leaves the caption in place.
  tab.ActiveState = button.Child("Active").Stretch().Panel(kSelected, 24).GetNode();
  tab.InactiveState = button.Child("Inactive").Stretch().Panel(kBadge, 24).GetNode();
  TextLabel& label = Localized(button.Child("Caption").Stretch(6, 0, 6, 0), caption, 34);
  // Other languages' tab names are longer single words ("Événements"): they shrink rather than break.
  label.bestFit = true;
  label.minSize = 20;
  label.maxSize = 34;
  button.Add<GameButton>().onClick.Bind(tab, &TabButton::OnClicked);
  // Tabs join the container in the order of the calls, which is also their order in the bar.
  container.TabButtons.emplace_back(tab);
  NodeBuilder content = body.Child(std::string(name) + "Content").Stretch();
  tab.Contents = content.Add<TabContent>();
  return tab;
}

TeamMemberCellDetails& MemberDetails(NodeBuilder node, Color fill) {
  // The margin of 3 above and below leaves 6 between neighbouring rows: with a row height of 150
  // the fill is 144 high.
  node.Stretch(0, 3, 0, 3).Panel(fill, 24);
  auto& details = node.Add<TeamMemberCellDetails>();
  node.Button<GameButton>().Get<GameButton>()->onClick.Bind(details, &TeamMemberCellDetails::OnClick);
  details.RankLabel = Text(node.Child("RankLabel").Anchor(AnchorPreset::Left, {10, 0}).Size(90, 80), 44);
  // The name sits 18 above the row's middle and the level 28 below it, both starting at 110, to
  // the right of the rank, which ends at 100.
  details.ScreenName = Text(node.Child("ScreenName").Anchor(AnchorPreset::Left, {110, 18}).Size(560, 60), 42,
                            Palette::Ink, Align::MiddleLeft);
  details.LevelLabel = Text(node.Child("LevelLabel").Anchor(AnchorPreset::Left, {110, -28}).Size(560, 44), 32,
                            Palette::Ink, Align::MiddleLeft);
  details.ScoreLabel = Text(node.Child("ScoreLabel").Anchor(AnchorPreset::Right, {-20, 0}).Size(240, 80), 42,
                            Palette::Ink, Align::MiddleRight);
  return details;
}

// One row carries two complete sets of details on the same spot, which differ in their fill. Both
// are left active here, and the cell holds a reference to each so that it can show the one that
// suits the player.
void RosterRow(ScrollingListView& list) {
  NodeBuilder row = NodeBuilder(list.GetNode()).Child("TeamMemberCell").StretchTop(150);
  auto& cell = row.Add<TeamMemberCell>();
  // The list is told the height through the cell, so this must match the height the row was
  // stretched to.
  cell.CellHeight = 150;
  cell.MyDetails = MemberDetails(row.Child("MyDetails"), kSelected);
  cell.OtherDetails = MemberDetails(row.Child("OtherDetails"), kBadge);
  list.ListItemPrefab = cell;
}

void BuildTeamDialog(NodeBuilder& root) {
  auto& dialog = root.Add<TeamDialog>();
  // The underlay covers the whole screen and accepts touches, so a tap beside the panel doesn't
  // reach what lies behind the dialog.
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Stretch(30, 110, 30, 110).Panel(Palette::Panel, 40);

  // Header, tabs and body stand a finger's tap apart.
  NodeBuilder header = panel.Child("Header").StretchTop(TemplateParts::kFingerSide, 10);
  NodeBuilder coins = header.Child("CoinCurrencySection").Anchor(AnchorPreset::Left, {30, 0}).Size(300, 90);
  coins.Panel(kBadge, 45);
  auto& counter = coins.Add<TeamCoinCounter>();
  // The counter sits on the same node that it holds as its section, so the background, the coin
  // target and the count move together.
  counter.CoinCurrencySection = coins.GetNode();
  counter.CoinDooberTarget = coins.Child("CoinDooberTarget").Anchor(AnchorPreset::Left, {45, 0}).Size(60, 60).GetNode();
  counter.CoinCount = Text(coins.Child("CoinCount").Stretch(90, 0, 20, 0), 44, Palette::Ink, Align::MiddleRight);
  coins.Button<GameButton>().Get<GameButton>()->onClick.Bind(dialog, &TeamDialog::OnCoinsClick);
  // The section is drawn 90 high instead of a full finger side, so its touch area is added
  // separately. The close and info buttons do the same.
  TemplateParts::FingerTouchArea(coins);
  dialog.CoinCounter = counter;
  // Its caption shrinks to fit the longer words of other languages.
  NodeBuilder close = header.Child("CloseButton").Anchor(AnchorPreset::Right, {-30, 0}).Size(220, 90);
  TemplateParts::WideCaptionButton(close, "close", Palette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  TemplateParts::FingerTouchArea(close);

  NodeBuilder bar = panel.Child("TabButtons").StretchTop(TemplateParts::kFingerSide, 158);
  auto& tabs = bar.Add<TabContainer>();
  // Hidden tabs leave no gap.
  auto& row = bar.Add<Engine::HorizontalLayoutGroup>();
  // Five tabs of 176 with four gaps of 8 take 912 in all. A sixth tab would bring that to 1096, so
  // check the bar's width before adding one.
  row.spacing = 8;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  dialog.TabButtons = tabs;
  NodeBuilder body = panel.Child("Body").Stretch(20, 312, 20, 20);
  // All five tabs are made before any page is filled, since the code below reaches each page
  // through its tab. The constants give the names by which the dialog knows its tabs; the events
  // tab has no constant and uses a plain string.
  dialog.ChatTab = DialogTab(bar, body, tabs, TeamDialog::TabNameChat, "guild_tab_chat").GetNode();
  TabButton& mine = DialogTab(bar, body, tabs, TeamDialog::TabNameMyTeam, "guild_tab_my_team");
  TabButton& search = DialogTab(bar, body, tabs, TeamDialog::TabNameSearch, "guild_tab_search");
  TabButton& requests = DialogTab(bar, body, tabs, TeamDialog::TabNameRequests, "guild_tab_requests");
  TabButton& events = DialogTab(bar, body, tabs, "Events", "guild_tab_events");
  dialog.RequestsTab = requests.GetNode();
  dialog.EventTab = events.GetNode();
  // The badge hangs on the requests tab's own node, not on one of its two looks. It therefore
  // stays up when the tab is switched and goes away when the whole tab is hidden.
  NodeBuilder badge = NodeBuilder(requests.GetNode())
                          .Child("PendingRequestsBadge")
                          .Anchor(AnchorPreset::TopRight, {-6, -6})
                          .Size(56, 56)
                          .Panel(Palette::Red, 28)
                          .Active(false);
  dialog.PendingRequestsBadge = badge.GetNode();
  dialog.PendingRequestsBadgeAmount = Text(badge.Child("PendingRequestsBadgeAmount").Stretch(), 32, Color::White());

  // The dialog keeps the chat tab as a plain node, so the tab component is looked up again to get
  // to its page. This works only after DialogTab has added the component and set Contents.
  NodeBuilder chat = NodeBuilder(dialog.ChatTab->GetComponent<TabButton>()->Contents->GetNode()).Child("TeamChat");
  chat.Stretch();
  BuildTeamChatView(chat);
  // The view must be built by the call above before it is fetched here, because the result is
  // dereferenced without a check.
  dialog.TeamChat = *chat.Get<TeamChatView>();

  NodeBuilder myTeam(mine.Contents->GetNode());
  NodeBuilder hasTeam = myTeam.Child("HasTeamState").Stretch();
  dialog.HasTeamState = hasTeam.GetNode();
  NodeBuilder emblem = hasTeam.Child("Emblem").Anchor(AnchorPreset::TopLeft, {20, -20}).Size(160, 160);
  emblem.Panel(kBadge, 30);
  // Emblems, names and member counts are lists in the dialog, so one team can be shown in several
  // places. This layout adds one entry to each.
  dialog.MyTeamEmblems.emplace_back(*emblem.Get<Engine::Image>());
  dialog.MyTeamNameLabels.emplace_back(
      Text(hasTeam.Child("TeamName").Anchor(AnchorPreset::TopLeft, {200, -20}).Size(560, 80), 52, Palette::Ink,
           Align::MiddleLeft));
  dialog.MemberCountLabels.emplace_back(
      Text(hasTeam.Child("MemberCount").Anchor(AnchorPreset::TopLeft, {200, -100}).Size(560, 60), 38, Palette::Grey,
           Align::MiddleLeft));
  NodeBuilder info = hasTeam.Child("InfoButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(90, 90);
  Button(info, Palette::Grey).onClick.Bind(dialog, &TeamDialog::OnInfoClicked);
  TemplateParts::FingerTouchArea(info);
  Text(info.Child("Text").Stretch(), 48, Color::White()).SetText("i");
  // The prompt takes the band from 200 to 260, just under the emblem, which ends at 180. The
  // roster starts at 270 whether the prompt is shown or not, so the list doesn't move.
  NodeBuilder prompt = hasTeam.Child("EditPromptLabel").StretchTop(60, 200).Active(false);
  Localized(prompt, "guild_edit_prompt", 32, Palette::Grey);
  dialog.EditPromptLabel = prompt.GetNode();
  dialog.MyTeamRosterContents = List(hasTeam.Child("MyTeamRosterContents").Stretch(0, 270, 0, 0));
  // The list reference has to be set before its row is added, as the row is built under the list's
  // own node.
  RosterRow(*dialog.MyTeamRosterContents);
  // The page starts in the state with a team. The two states share the whole page, so whoever
  // shows one must hide the other.
  NodeBuilder noTeam = myTeam.Child("HasNoTeamState").Stretch().Active(false);
  dialog.HasNoTeamState = noTeam.GetNode();
  Localized(noTeam.Child("Text").StretchTop(200, 200), "guild_no_team_body", 44);
  NodeBuilder create =
      noTeam.Child("CreateTeamButton").Anchor(AnchorPreset::Top, {0, -520}).Size(500, TemplateParts::kFingerSide);
  CaptionButton(create, "guild_create_header", kSwitchOn).onClick.Bind(dialog, &TeamDialog::CreateTeamClicked);

  NodeBuilder find(search.Contents->GetNode());
  NodeBuilder field =
      find.Child("SearchInput").Anchor(AnchorPreset::TopLeft, {20, -20}).Size(660, TemplateParts::kFingerSide);
  field.Panel(Color::White(), 24, Palette::Grey, 4);
  auto& input = field.Add<TextInput>();
  input.textComponent = FieldText(field, 44);
  dialog.SearchInput = input;
  NodeBuilder go =
      find.Child("SearchButton").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(260, TemplateParts::kFingerSide);
  CaptionButton(go, "guild_search_button", kSwitchOn).onClick.Bind(dialog, &TeamDialog::OnSearchClicked);
  // The same button as on the team page, with the same handler, so a player without a team can
  // create one from either tab. The equal node names don't clash, as their parents differ.
  NodeBuilder create2 =
      find.Child("CreateTeamButton").Anchor(AnchorPreset::Top, {0, -180}).Size(500, TemplateParts::kFingerSide);
  CaptionButton(create2, "guild_create_header", kSwitchOn).onClick.Bind(dialog, &TeamDialog::CreateTeamClicked);
  // The error line runs from 392 to 448 and the search results start below it at 452.
  dialog.SearchErrorText = Text(find.Child("SearchErrorText").StretchTop(56, 392), 36, Palette::Red);
  // The heading ends at 390 and the recommendations begin at 400, higher than the search results.
  // The two lists lie over one another for most of the page, so they are meant to be shown in
  // turn. The heading starts hidden and is a separate node from the list, so it has to be switched
  // separately.
  NodeBuilder heading = find.Child("RecommendationsLabel").StretchTop(56, 334).Active(false);
  Localized(heading, "guild_recommended_label", 38, Palette::Grey);
  dialog.RecommendationsLabel = heading.GetNode();
  dialog.SearchContents = List(find.Child("SearchContents").Stretch(0, 452, 0, 0));
  TeamListTemplates::AddTeamRow(*dialog.SearchContents);
  dialog.RecommendedSearchContents = List(find.Child("RecommendedSearchContents").Stretch(0, 400, 0, 0));
  // Each list needs a row of its own, because the row is added to the list it is called with.
  TeamListTemplates::AddTeamRow(*dialog.RecommendedSearchContents);

  NodeBuilder pending(requests.Contents->GetNode());
  // Here the empty state is the one shown at first, so the page reads as having no requests until
  // the dialog switches the two.
  NodeBuilder hasPending = pending.Child("HasPendingRequestsState").Stretch().Active(false);
  dialog.HasPendingRequestsState = hasPending.GetNode();
  dialog.PendingRequestContents = List(hasPending.Child("PendingRequestContents").Stretch());
  TeamListTemplates::AddJoinRequestRow(*dialog.PendingRequestContents);
  NodeBuilder noPending = pending.Child("HasNoPendingRequestsState").Stretch();
  Localized(noPending.Child("Text").StretchTop(200, 200), "guild_no_requests", 44);
  dialog.HasNoPendingRequestsState = noPending.GetNode();
  dialog.TeamEventView =
      TeamListTemplates::BuildTeamEventView(NodeBuilder(events.Contents->GetNode()).Child("TeamEventView").Stretch());
  tabs.DefaultTab = search;
}

// Emblems are shown at many sizes, so their parts are laid out in shares of the emblem: the mark keeps to
// the upper part and the name plate to the lower, with a gap between at any size.
void BuildSampleEmblem(NodeBuilder& root, const std::string& name, Color color) {
  root.Stretch().Panel(color, 40, Color::White(), 6);
  // Turned 45 degrees the square reaches half its diagonal (0.34 * 0.707 = 0.24) from its centre at 0.66: down to
  // 0.42, clear of the plate's top at 0.36.
  NodeBuilder mark = root.Child("Mark").Stretch().Rotation({0, 0, 45}).Image(Color::White());
  // The anchors span 0.34 each way around the centre (0.5, 0.66). Turned, the mark reaches up to
  // 0.90, so it also stays inside the emblem's upper edge.
  mark.GetNode().Rect().SetAnchors({0.33F, 0.49F}, {0.67F, 0.83F});
  // Keeps what follows the first underscore: in "emblem_acorn" it is at index 6, so the caption is
  // "acorn". With no underscore, find gives npos, adding 1 wraps to 0, and the whole name is
  // shown.
  const std::string caption = name.substr(name.find('_') + 1);
  // The plate doesn't take touches, so it won't swallow a tap meant for a button that the emblem
  // is placed on.
  NodeBuilder plate = root.Child("NamePlate").Stretch().Panel(Palette::Ink, 20).Touchable(false);
  plate.GetNode().Rect().SetAnchors({0.08F, 0.06F}, {0.92F, 0.36F});
  TextLabel& label = Text(plate.Child("Name").Stretch(6, 2, 6, 2), 30, Color::White());
  label.bestFit = true;
  label.minSize = 10;
  label.maxSize = 30;
  label.SetText(caption);
}

}  // namespace

// Registering stores the builders without running them. It has to happen before a dialog or emblem
// is requested by its asset path.
void RegisterTeamDialogTemplates() {
  auto& registry = Engine::TemplateRegistry::Main();
  registry.Register(CreateEditTeamDialogParams::Asset, BuildCreateEditTeamDialog);
  registry.Register(TeamDialogParams::Asset, BuildTeamDialog);
  registry.Register(TeamEmblemSelectionDialogParams::Asset, BuildEmblemSelectionDialog);
  registry.Register(EditTeamMemberDialogParams::Asset, BuildEditTeamMemberDialog);
  // The registry calls a builder with the root alone, so a lambda supplies the flag that picks the
  // layout. The two paths share one builder, and a change to it affects both.
  registry.Register(TeamInfoDialogParams::Asset, [](NodeBuilder& root) { BuildTeamInfoDialog(root, false); });
  registry.Register(TeamInfoDialogParams::OfficerAsset, [](NodeBuilder& root) { BuildTeamInfoDialog(root, true); });
  TeamListTemplates::RegisterTeamHUDButton();
  // The sample emblems of the local team service, each dark enough for its white name.
  const std::array<std::pair<const char*, Color>, 5> emblems = {{{"emblem_acorn", Color::FromBytes(150, 100, 60)},
                                                                 {"emblem_anchor", Color::FromBytes(50, 90, 160)},
                                                                 {"emblem_comet", Color::FromBytes(120, 70, 170)},
                                                                 {"emblem_lantern", Color::FromBytes(160, 98, 18)},
                                                                 {"emblem_thistle", Color::FromBytes(150, 60, 130)}}};
  for (const auto& emblem : emblems) {
    const std::string name = emblem.first;
    const Color color = emblem.second;
    // The lambda outlives this pass of the loop, so it keeps its own copies of name and color;
    // references would dangle. The first emblem is registered as "UI/TeamEmblems/emblem_acorn",
    // and its caption comes from the same name.
    registry.Register("UI/TeamEmblems/" + name,
                      [name, color](NodeBuilder& root) { BuildSampleEmblem(root, name, color); });
  }
}

}  // namespace Vevidu::Game
