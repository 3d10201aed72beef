/*
 * Builds the node trees of the team rows, the team event page and the team button in code, and
 * wires their widgets to the components that drive them. Each builder adds the component first,
 * then its child nodes, and stores references to them in the component's fields. Parts that take
 * turns on one spot are stacked there, and the component or a StateSwitch decides which one shows.
 * The two leaderboard tabs come from one shared builder, and the team button is registered under
 * its asset path rather than built directly.
 */
#include "features/teams/TeamListTemplates.h"

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/events/EventScreenTemplates.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/teams/JoinRequestCell.h"
#include "features/teams/TeamCell.h"
#include "features/teams/TeamEventView.h"
#include "features/teams/TeamEventViewTabs.h"
#include "features/teams/TeamHUDButton.h"
#include "features/teams/TeamTemplateParts.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/TextLabelLocalizer.h"

namespace Vevidu::Game::TeamListTemplates {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Align = Engine::Label::Alignment;
using namespace TeamTemplateParts;
namespace Palette = TemplatePalette;

// Used for both the row's node and its CellHeight, which have to agree. The texts are placed for
// it: a name 60 high centred at 22 covers -8 to 52 and the line at -30, 44 high, covers -52 to -8,
// so they meet without overlapping.
constexpr float kRowHeight = 150;

// The label starts out empty; its text comes from the localizer, which looks up the key in the
// General sheet.
AnimatedTextLabel& AnimatedText(NodeBuilder node, const char* key, float size, Color color) {
  auto& label = *node.Label<AnimatedTextLabel>("", size, color, Align::MiddleCenter).Get<AnimatedTextLabel>();
  auto& localizer = node.Add<TextLabelLocalizer>();
  localizer.textLabel = label;
  localizer.locSheet = game::General;
  localizer.locKey = key;
  return label;
}

// A caption that shows still or, right after the tap, animated.
struct Mark {
  Engine::Ref<Engine::Node> State;
  Engine::Ref<Engine::Node> Still;
  Engine::Ref<AnimatedTextLabel> Animated;
};

// The whole mark starts hidden, and within it the animated label too, so activating State alone
// shows the still caption. Both labels fill the same area and carry the same text, so just one of
// them should be active at a time.
Mark AddMark(NodeBuilder row, const char* name, const char* stillKey, Color fill) {
  NodeBuilder state = row.Child(name).Anchor(AnchorPreset::Right, {-20, 0}).Size(330, 100).Active(false);
  state.Panel(fill, 24);
  NodeBuilder still = state.Child("Label").Stretch();
  Localized(still, stillKey, 38, Color::White());
  Mark mark{state.GetNode(), still.GetNode(), {}};
  mark.Animated = AnimatedText(state.Child("AnimatedLabel").Stretch(), stillKey, 38, Color::White());
  mark.Animated->GetNode().SetActive(false);
  return mark;
}

// Holds references only; the components belong to their nodes.
struct LeaderboardTabParts {
  TabButton& Button;
  TeamEventLeaderboardTab& Board;
};

// Makes one tab button and the page it opens, and ties them together. The name serves three times:
// "TeamTab" is the button's node name and its TabName, and "TeamTabContent" is the page's node.
LeaderboardTabParts LeaderboardTab(NodeBuilder& bar, NodeBuilder& body, TabContainer& container, const char* name,
                                   const char* captionKey, bool interTeam) {
  NodeBuilder button = bar.Child(name).Size(300, 84);
  auto& tab = button.Add<TabButton>();
  tab.TabName = name;
  // Active and Inactive fill the same area in different colours; the caption is a separate child,
  // so it does not depend on which of them is shown.
  tab.ActiveState = button.Child("Active").Stretch().Panel(kSelected, 24).GetNode();
  tab.InactiveState = button.Child("Inactive").Stretch().Panel(kBadge, 24).GetNode();
  Localized(button.Child("Caption").Stretch(6, 0, 6, 0), captionKey, 34);
  button.Add<GameButton>().onClick.Bind(tab, &TabButton::OnClicked);
  TemplateParts::FingerTouchArea(button);
  // The order of the calls is the order of the tabs in the container.
  container.TabButtons.emplace_back(tab);
  NodeBuilder content = body.Child(std::string(name) + "Content").Stretch();
  TeamEventLeaderboardTab* board = nullptr;
  // Both kinds share the base class, so everything below works through the base pointer; they
  // differ in the board they read and in the details they load.
  if (interTeam) {
    board = &content.Add<TeamEventViewTab_GlobalLeaderboardView>();
  } else {
    board = &content.Add<TeamEventViewTab_TeamLeaderboardView>();
  }
  tab.Contents = *board;
  NodeBuilder loaded = content.Child("Loaded").Stretch();
  ScrollingListView& list = List(loaded.Child("LeaderboardContents").Stretch());
  // The sample row sits inside the list's own node and is then named as the list's item prefab.
  NodeBuilder row = NodeBuilder(list.GetNode()).Child("Row").StretchTop(EventScreenTemplates::RowHeight);
  EventLeaderboardCell& cell = EventScreenTemplates::AddLeaderboardCell(row);
  // Has to match the height given to the row's node above.
  cell.CellHeight = EventScreenTemplates::RowHeight;
  list.ListItemPrefab = cell;
  board->LeaderboardContents = list;
  // The list starts visible and the failure text hidden, which holds until the board first sets a
  // state.
  NodeBuilder failed = content.Child("Failed").Stretch().Active(false);
  Localized(failed.Child("Text").StretchTop(200, 100), "team_event_leaderboard_failed", 40, Palette::Grey);
  auto& states = content.Add<StateSwitch>();
  // The state names are the tab class's own constants, so the switch and the code that sets it
  // cannot drift apart.
  states.Objects.push_back({TeamEventLeaderboardTab::StateLoaded, {loaded.GetNode()}});
  states.Objects.push_back({TeamEventLeaderboardTab::StateFailed, {failed.GetNode()}});
  board->LoadedLeaderboardState = states;
  return {tab, *board};
}

// The parts start out as for a player without a team: default icon shown, emblem holder and badge
// hidden.
void BuildTeamHUDButton(NodeBuilder& root) {
  // A cell of the bar like its other buttons', the face taking the taps over it.
  root.Size(TeamHUDButton::BarCellSide, TeamHUDButton::BarCellSide);
  auto& button = root.Add<TeamHUDButton>();
  NodeBuilder face = root.Child("Face").Stretch().Panel(kBadge, 40);
  face.Button<GameButton>().Get<GameButton>()->onClick.Bind(button, &TeamHUDButton::OnClicked);
  // On the face, which takes their taps: a team's emblem is drawn to be touched, so a tap on it
  // reaches the button only through its parents.
  NodeBuilder icon = face.Child("DefaultIcon").Stretch(30, 30, 30, 60);
  icon.Panel(Palette::Grey, 30).Touchable(false);
  Text(icon.Child("Mark").Stretch(), 56, Color::White()).SetText("+");
  button.DefaultIcon = icon.GetNode();
  NodeBuilder emblem = face.Child("EmblemContainer").Stretch(30, 30, 30, 60).Active(false);
  // The reference is to the image rather than to its node, because the button disables the
  // placeholder image alone once an emblem hangs below it.
  button.EmblemContainer = *emblem.Panel(Palette::Grey, 30).Touchable(false).Get<Engine::Image>();
  Localized(root.Child("Caption").StretchBottom(50, 6), "guild_hud_button", 30);
  // The badge hangs on the root, beside the face and not inside it, so it must not take touches: a
  // tap on that corner would otherwise miss the button.
  NodeBuilder badge = root.Child("BadgeGO").Anchor(AnchorPreset::TopRight, {-4, -4}).Size(64, 64).Active(false);
  badge.Panel(Palette::Red, 32).Touchable(false);
  button.BadgeGO = badge.GetNode();
  button.BadgeValue =
      *badge.Child("BadgeValue").Stretch().Label<AnimatedTextLabel>("", 34, Color::White()).Get<AnimatedTextLabel>();
}

}  // namespace

// Two join buttons and three labels share one spot at the right edge, 260 by 100. All five are
// left active here, so it is up to the cell to show the one that fits the team.
void AddTeamRow(ScrollingListView& list) {
  NodeBuilder row = NodeBuilder(list.GetNode()).Child("TeamCell").StretchTop(kRowHeight);
  auto& cell = row.Add<TeamCell>();
  cell.CellHeight = kRowHeight;
  // The background is the row's own button and opens the team; the join buttons are separate
  // children of the row with their own handlers.
  NodeBuilder background = row.Child("Background").Stretch(0, 3, 0, 3).Panel(kBadge, 24).Button<GameButton>();
  background.Get<GameButton>()->onClick.Bind(cell, &TeamCell::OnClick);
  // The emblem is part of the row's button: a tap on it opens the team too.
  cell.TeamEmblem =
      background.Child("TeamEmblem").Anchor(AnchorPreset::Left, {30, -3}).Size(120, 120).Touchable(false).GetNode();
  cell.TeamName = Text(row.Child("TeamName").Anchor(AnchorPreset::Left, {170, 22}).Size(440, 60).Pivot(0, 0.5F), 42,
                       Palette::Ink, Align::MiddleLeft);
  cell.MemberCapacityLabel =
      Text(row.Child("MemberCapacity").Anchor(AnchorPreset::Left, {170, -30}).Size(440, 44).Pivot(0, 0.5F), 32,
           Palette::Ink, Align::MiddleLeft);
  NodeBuilder open = row.Child("OpenJoinButton").Anchor(AnchorPreset::Right, {-20, 0}).Size(260, 100).Pivot(1, 0.5F);
  CaptionButton(open, "guild_join_button", kSwitchOn).onClick.Bind(cell, &TeamCell::OnJoinClicked);
  TemplateParts::FingerTouchArea(open);
  cell.OpenJoinButton = open.GetNode();
  NodeBuilder ask =
      row.Child("ApprovalNeededButton").Anchor(AnchorPreset::Right, {-20, 0}).Size(260, 100).Pivot(1, 0.5F);
  // Bound to the same handler as the open join button, so the cell cannot tell from the call which
  // of the two was tapped.
  CaptionButton(ask, "guild_request_join_button", Palette::Green).onClick.Bind(cell, &TeamCell::OnJoinClicked);
  TemplateParts::FingerTouchArea(ask);
  cell.ApprovalNeededButton = ask.GetNode();
  NodeBuilder full = row.Child("FullLabel").Anchor(AnchorPreset::Right, {-20, 0}).Size(260, 100).Pivot(1, 0.5F);
  // A deeper red than the buttons': it reads on the light row.
  Localized(full, "guild_full_label", 38, Color::FromBytes(150, 25, 25));
  cell.FullLabel = full.GetNode();
  NodeBuilder waiting = row.Child("WaitingLabel").Anchor(AnchorPreset::Right, {-20, 0}).Size(260, 100).Pivot(1, 0.5F);
  // Ink: the buttons' grey does not read on the light row.
  Localized(waiting, "guild_waiting_label", 38, Palette::Ink);
  cell.WaitingLabel = waiting.GetNode();
  cell.WaitingLabelAnimated = AnimatedText(
      row.Child("WaitingLabelAnimated").Anchor(AnchorPreset::Right, {-20, 0}).Size(260, 100).Pivot(1, 0.5F),
      "guild_waiting_label", 38, Palette::Ink);
  // Set last, when every reference of the cell is filled in.
  list.ListItemPrefab = cell;
}

// A row with the player's picture, name and level, two answer buttons, and two marks that report
// the answer.
void AddJoinRequestRow(ScrollingListView& list) {
  NodeBuilder row = NodeBuilder(list.GetNode()).Child("JoinRequestCell").StretchTop(kRowHeight);
  auto& cell = row.Add<JoinRequestCell>();
  cell.CellHeight = kRowHeight;
  row.Child("Background")
      .Stretch(0, 3, 0, 3)
      .Panel(kBadge, 24)
      .Button<GameButton>()
      .Get<GameButton>()
      ->onClick.Bind(cell, &JoinRequestCell::OnCellClicked);
  cell.ProfilePicContainer = row.Child("ProfilePicContainer")
                                 .Anchor(AnchorPreset::Left, {80, 0})
                                 .Size(110, 110)
                                 .Panel(Palette::Grey, 55)
                                 .GetNode();
  cell.ScreenName = Text(row.Child("ScreenName").Anchor(AnchorPreset::Left, {170, 22}).Size(360, 60).Pivot(0, 0.5F), 42,
                         Palette::Ink, Align::MiddleLeft);
  cell.LevelLabel = Text(row.Child("LevelLabel").Anchor(AnchorPreset::Left, {170, -30}).Size(360, 44).Pivot(0, 0.5F),
                         32, Palette::Ink, Align::MiddleLeft);
  // With the pivot on the right edge this button covers 340 to 190 from the row's right side and
  // the ignore button 170 to 20, which leaves a gap of 20 between them.
  NodeBuilder accept = row.Child("AcceptButton").Anchor(AnchorPreset::Right, {-190, 0}).Size(150, 100).Pivot(1, 0.5F);
  Button(accept, kSwitchOn).onClick.Bind(cell, &JoinRequestCell::OnAcceptClicked);
  TemplateParts::FingerTouchArea(accept);
  Text(accept.Child("Mark").Stretch(), 56, Color::White()).SetText("+");
  NodeBuilder ignore = row.Child("IgnoreButton").Anchor(AnchorPreset::Right, {-20, 0}).Size(150, 100).Pivot(1, 0.5F);
  Button(ignore, Palette::Red).onClick.Bind(cell, &JoinRequestCell::OnCancelClicked);
  TemplateParts::FingerTouchArea(ignore);
  Text(ignore.Child("Mark").Stretch(), 56, Color::White()).SetText("x");
  // The marks are built hidden at the right side, where the answer buttons are; the cell gets the
  // state node and both captions of each, to switch them after an answer.
  const Mark declined = AddMark(row, "DeclinedState", "guild_declined", Palette::Grey);
  cell.DeclinedState = declined.State;
  cell.DeclinedLabel = declined.Still;
  cell.DeclinedAnimatedLabel = declined.Animated;
  const Mark accepted = AddMark(row, "AcceptedState", "guild_approved", kSwitchOn);
  cell.AcceptedState = accepted.State;
  cell.AcceptedLabel = accepted.Still;
  cell.AcceptedAnimatedLabel = accepted.Animated;
  list.ListItemPrefab = cell;
}

// Stacks three full-size pages below one node, for a running event, one to come and none, and
// gives the view a switch between them. The returned view belongs to the node, so the reference is
// good as long as the node lives.
TeamEventView& BuildTeamEventView(NodeBuilder node) {
  auto& view = node.Add<TeamEventView>();
  auto& states = node.Add<StateSwitch>();
  NodeBuilder event = node.Child("Event").Stretch();
  Localized(event.Child("EndsIn").StretchTop(50, 10), "team_event_ends_in", 34, Palette::Grey);
  // The page is laid out from the top down: the caption covers 10 to 60, this timer 60 to 120 and
  // the tab bar 130 to 220.
  view.ActiveEventTimer = Text(event.Child("ActiveEventTimer").StretchTop(60, 60), 46);
  NodeBuilder bar = event.Child("Tabs").StretchTop(90, 130);
  auto& tabs = bar.Add<TabContainer>();
  auto& row = bar.Add<Engine::HorizontalLayoutGroup>();
  // Two buttons of 300 with this gap take up 612, centred in the bar.
  row.spacing = 12;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  view.TabContainer = tabs;
  // Below the tabs' finger areas, which reach 30 past their bar: a row tapped there is the row's.
  NodeBuilder body = event.Child("Body").Stretch(0, 250, 0, 0);
  // The members' tab is made first, so it comes first in the bar and in the container's list.
  const LeaderboardTabParts members = LeaderboardTab(bar, body, tabs, "TeamTab", "team_event_tab_team", false);
  const LeaderboardTabParts teams = LeaderboardTab(bar, body, tabs, "InterTeamTab", "team_event_tab_teams", true);
  // The cast back to the concrete type works because the flag passed above picked that type; with
  // the wrong flag it would give null.
  view.TeamLeaderboardView = dynamic_cast<TeamEventViewTab_TeamLeaderboardView*>(&members.Board);
  view.GlobalLeaderboardView = dynamic_cast<TeamEventViewTab_GlobalLeaderboardView*>(&teams.Board);
  view.TeamTab = members.Button.GetNode();
  view.InterTeamTab = teams.Button.GetNode();
  // The members' tab is the one open at first, before the player picks another.
  tabs.DefaultTab = members.Button;
  // This page and the next start hidden while the event page stays active, so the event page is
  // what shows until the view sets a state.
  NodeBuilder soon = node.Child("SoonEvent").Stretch().Active(false);
  Localized(soon.Child("Text").StretchTop(120, 160), "team_event_soon", 44);
  view.UpcomingEventTimer = Text(soon.Child("UpcomingEventTimer").StretchTop(80, 300), 56);
  NodeBuilder none = node.Child("NoEvent").Stretch().Active(false);
  Localized(none.Child("Text").StretchTop(200, 160), "team_event_none", 44);
  // The names are the view's own constants, each paired with the page it shows; a further state
  // needs an entry here too.
  states.Objects.push_back({TeamEventView::StateEvent, {event.GetNode()}});
  states.Objects.push_back({TeamEventView::StateSoonEvent, {soon.GetNode()}});
  states.Objects.push_back({TeamEventView::StateNoEvent, {none.GetNode()}});
  view.TeamEventActiveState = states;
  return view;
}

// Has to run before anything creates the button from its asset path, since the builder is found
// through that registration.
void RegisterTeamHUDButton() {
  Engine::TemplateRegistry::Main().Register(TeamHUDButton::AssetPath, BuildTeamHUDButton);
}

}  // namespace Vevidu::Game::TeamListTemplates
