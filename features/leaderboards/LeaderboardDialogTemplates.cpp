/*
 * Builds the node tree of the leaderboard dialog in code and registers it under the dialog's asset
 * name. BuildDialog lays out the panel, then Tab makes each button with its content area, List
 * puts a scrolling list into it and Row builds the cell that list uses as its prefab. Prompt makes
 * the two friends-tab messages. Along the way the builders fill in the references that the dialog,
 * tabs and cells use at run time, and bind the buttons to their handlers.
 */
#include "features/leaderboards/LeaderboardDialogTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/leaderboards/LeaderboardCell.h"
#include "features/leaderboards/LeaderboardDialog.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/lobby/TabContent.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::CaptionButton;
using TemplateParts::Label;
using TemplateParts::Localized;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Align = Engine::Label::Alignment;
namespace Palette = TemplatePalette;

const TemplateParts::CaptionLook kCaption{.textSize = 42, .inset = 12, .radius = 30};

const Color TabOn(1.0F, 0.80F, 0.25F);
const Color TabOff(0.55F, 0.58F, 0.70F);
const Color RowFill(0.97F, 0.95F, 0.90F);
const Color MeFill(1.0F, 0.88F, 0.55F);
const Color Facebook(0.26F, 0.40F, 0.70F);

// Makes a tab in two places: the button goes into the bar and its content area into the body. The
// name must be one of the dialog's tab constants, since OnActiveTabChanged compares it to choose
// what to load.
TabButton& Tab(NodeBuilder& bar, NodeBuilder& body, TabContainer& container, const char* name, const char* caption,
               float x) {
  NodeBuilder button =
      bar.Child(std::string(name) + "Tab").Anchor(AnchorPreset::Center, {x, 0}).Size(400, TemplateParts::kFingerSide);
  auto& tab = button.Add<TabButton>();
  tab.TabName = name;
  tab.ActiveState = button.Child("Active").Stretch().Panel(TabOn, 30).GetNode();
  tab.InactiveState = button.Child("Inactive").Stretch().Panel(TabOff, 30).GetNode();
  Localized(button.Child("Caption").Stretch(), caption, 44);
  button.Add<GameButton>().onClick.Bind(tab, &TabButton::OnClicked);
  // The container learns of its tabs only through this list, filled in the order of the calls.
  container.TabButtons.emplace_back(tab);
  tab.Contents = body.Child(std::string(name) + "Content").Stretch().Add<TabContent>();
  return tab;
}

// A player's rank and card, or the invite button.
void Row(ScrollingListView& list) {
  NodeBuilder row =
      NodeBuilder(list.GetNode()).Child("LeaderboardCell").StretchTop(LeaderboardDialogTemplates::RowHeight);
  auto& cell = row.Add<LeaderboardCell>();
  // The same constant as the node's height above; the two must agree, or the list would space rows
  // differently from their drawn size.
  cell.CellHeight = LeaderboardDialogTemplates::RowHeight;
  NodeBuilder profile = row.Child("ProfileState").Stretch(0, 6, 0, 6);
  cell.ProfileState = profile.GetNode();
  cell.NormalBackground = profile.Child("NormalBackground").Stretch().Panel(RowFill, 24).GetNode();
  // Starts hidden, like the invite state below, so the prefab shows an ordinary player row until
  // OnNewDataReceived switches the nodes.
  cell.MeBackground = profile.Child("MeBackground").Stretch().Panel(MeFill, 24).Active(false).GetNode();
  cell.Ranklabel = Label(profile.Child("Rank").Anchor(AnchorPreset::Left, {20, 0}).Size(170, 90).Pivot(0, 0.5F), 42,
                         Palette::Ink, Align::MiddleLeft);
  // The rank label starts at 20 and is 170 wide, so it ends at 190 and the card begins 10 further
  // on.
  NodeBuilder card = profile.Child("Player").Stretch(200, 10, 20, 10);
  auto& widget = card.Add<PlayerProfileWidget>();
  NodeBuilder picture = card.Child("Picture").Anchor(AnchorPreset::Left).Size(96, 96).Pivot(0, 0.5F);
  widget.pictureContainer = picture.GetNode();
  NodeBuilder unknown = picture.Child("Unknown").Stretch().Panel(Palette::Grey, 48).Active(false);
  Label(unknown.Child("Mark").Stretch(), 50, Color::White()).SetText("?");
  widget.unknownPicture = unknown.GetNode();
  // The picture takes the first 96 units, so a left inset of 116 leaves a gap of 20 before the
  // name.
  widget.nameText = Label(card.Child("Name").Stretch(116, 0, 0, 0), 40, Palette::Ink, Align::MiddleLeft);
  cell.ProfileWidget = widget;
  NodeBuilder invite = row.Child("InviteState").Stretch(120, 3, 120, 3).Active(false);
  cell.InviteState = invite.GetNode();
  // Bound to the cell and not to the dialog, because the cell finds its dialog through its parents
  // when it is clicked.
  CaptionButton(invite.Child("InviteButton").Stretch(), "leaderboard_invite_button", Facebook, kCaption)
      .onClick.Bind(cell, &LeaderboardCell::OnInviteClicked);
  list.ListItemPrefab = cell;
}

// Builds a masked viewport with its scroller inside the node and attaches a row prefab. Each call
// makes its own prefab, so the two tabs share no cell.
ScrollingListView& List(NodeBuilder node) {
  node.Image(Color(0.13F, 0.16F, 0.30F));
  auto& list = node.Add<ScrollingListView>();
  NodeBuilder viewport = node.Child("Viewport").Stretch(10, 10, 10, 10);
  // Clips rows to the viewport, so those scrolled partly out do not draw over the panel.
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  list.Scroller = viewport.Add<Engine::RecyclingScroller>();
  Row(list);
  return list;
}

// A message and one button in the middle of the friends tab.
Engine::Node& Prompt(NodeBuilder node, const char* body, const char* button, Color fill, GameButton** made) {
  // Hidden from the start; RenderFriendsTab decides which prompt is shown.
  node.Stretch().Active(false);
  Localized(node.Child("Body").Anchor(AnchorPreset::Center, {0, 120}).Size(820, 220), body, 42);
  GameButton& action =
      CaptionButton(node.Child("Button").Anchor(AnchorPreset::Center, {0, -80}).Size(560, TemplateParts::kFingerSide),
                    button, fill, kCaption);
  *made = &action;
  return node.GetNode();
}

void BuildDialog(NodeBuilder& root) {
  auto& dialog = root.Add<LeaderboardDialog>();
  root.Child("Underlay").Stretch().Image(Palette::Underlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Stretch(40, 140, 40, 140).Panel(Palette::Panel, 40);
  dialog.HeaderText = Localized(panel.Child("HeaderText").StretchTop(100, 20), "leaderboard_header", 56);
  NodeBuilder bar = panel.Child("Tabs").StretchTop(TemplateParts::kFingerSide, 124);
  auto& tabs = bar.Add<TabContainer>();
  // The tab bar starts at 124 and the body at 276, which leaves 152 for the bar. A larger
  // kFingerSide would make them overlap.
  NodeBuilder body = panel.Child("Body").Stretch(20, 276, 20, 200);
  // Buttons 400 wide centred at -210 and 210 span -410 to -10 and 10 to 410, leaving a gap of 20.
  TabButton& global = Tab(bar, body, tabs, LeaderboardDialog::TabNameGlobal, "leaderboard_tab_global", -210);
  TabButton& friends = Tab(bar, body, tabs, LeaderboardDialog::TabNameFriends, "leaderboard_tab_friends", 210);
  tabs.DefaultTab = global;
  dialog.TabButtons = tabs;
  // The list sits inside the tab's content node, so Tab must have run before this.
  dialog.GlobalContents = List(NodeBuilder(global.Contents->GetNode()).Child("GlobalContents").Stretch());

  NodeBuilder friendsBody(friends.Contents->GetNode());
  // Holds the friend list in a node of its own, so RenderFriendsTab can swap the whole list for a
  // prompt.
  NodeBuilder connected = friendsBody.Child("ConnectedWithFriends").Stretch().Active(false);
  dialog.ConnectedWithFriends = connected.GetNode();
  dialog.FriendContents = List(connected.Child("FriendContents").Stretch());
  GameButton* invite = nullptr;
  dialog.ConnectedWithNoFriends = Prompt(friendsBody.Child("ConnectedWithNoFriends"), "leaderboard_no_friends_body",
                                         "leaderboard_invite_button", Facebook, &invite);
  // Prompt has set the pointer by now. This button and the one in the invite row end in the same
  // dialog method.
  invite->onClick.Bind(dialog, &LeaderboardDialog::OnInviteClicked);
  GameButton* connect = nullptr;
  dialog.NotConnected = Prompt(friendsBody.Child("NotConnected"), "leaderboard_not_connected_body",
                               "leaderboard_connect_button", Facebook, &connect);
  connect->onClick.Bind(dialog, &LeaderboardDialog::OnFacebookConnectClicked);

  NodeBuilder close =
      panel.Child("CloseButton").Anchor(AnchorPreset::Bottom, {0, 90}).Size(420, 110).Panel(Palette::Green, 30);
  close.Button<GameButton>();
  TemplateParts::FingerTouchArea(close);
  Localized(close.Child("Text").Stretch(), "leaderboard_close", 44, Color::White());
  // The cast makes the object's type match the member pointer. Close is virtual, so the click
  // still runs LeaderboardDialog's version, which completes the promise.
  close.Get<GameButton>()->onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

// Must run before the dialog is first displayed: LeaderboardDialogParams asks for its template by
// this same asset name.
void LeaderboardDialogTemplates::Register() {
  Engine::TemplateRegistry::Main().Register(LeaderboardDialogParams::Asset, BuildDialog);
}

}  // namespace Vevidu::Game
