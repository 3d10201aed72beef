/*
 * Builds the node trees of four developer list dialogs: inventory, experiment overrides,
 * achievements and follows. A builder makes the panel, adds the dialog component to the root,
 * creates one row with its item component, and stores references to both in the fields those
 * components expose. Inventory and experiments hand their row to a recycling list as its prefab,
 * while achievements and follows put theirs in a vertical list next to a text template. Handlers
 * are bound to a component instance, so the component has to be added before its buttons.
 * RegisterDebugListTemplates publishes the builders under the dialogs' asset paths.
 */
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollRect.h"
#include "features/devtools/DebugAchievementsDialog.h"
#include "features/devtools/DebugAchievementsListItem.h"
#include "features/devtools/DebugFollowersDialog.h"
#include "features/devtools/DebugFollowersListItem.h"
#include "features/devtools/DevToolsLayout.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/ExperimentOverrideItem.h"
#include "features/devtools/ExperimentOverridesDialog.h"
#include "features/devtools/InventoryDebugDialog.h"
#include "features/devtools/InventoryDebugItem.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ScrollingListView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;
using Align = Engine::Label::Alignment;
using DevToolsLayout::CloseButton;
using DevToolsLayout::SmallButton;
using DevToolsLayout::TestPanel;

const Color kRow = Color::FromBytes(232, 228, 220);

// Positions count from the parent's top left corner with y pointing up, so {24, -10} starts 24 to
// the right of the corner and 10 below it. The pivot (0, 1) makes that point the label's own top
// left, which lets lines be stacked by adding up heights. The text starts out empty; fixed
// headings set theirs on the returned label.
TextLabel& Label(NodeBuilder& parent, const char* name, Engine::Vec2 position, Engine::Vec2 size, float fontSize,
                 Align alignment = Align::MiddleLeft) {
  return *parent.Child(name)
              .Anchor(AnchorPreset::TopLeft, position)
              .Size(size.x, size.y)
              .Pivot(0, 1)
              .Label<TextLabel>("", fontSize, Palette::Ink, alignment)
              .Get<TextLabel>();
}

// A recycling list over the panel between `top` and `bottom`.
ScrollingListView& ListArea(NodeBuilder& panel, float top, float bottom) {
  // The side inset of 30 is also counted in the column headings of the experiments dialog, so a
  // change here moves the rows away from their headings.
  NodeBuilder area = panel.Child("List").Stretch(30, top, 30, bottom);
  auto& list = area.Add<ScrollingListView>();
  NodeBuilder viewport = area.Child("Viewport").Stretch().Image(Color::White());
  // Cuts off the part of a row that has scrolled past the viewport's edge.
  viewport.Add<Engine::RectMask>();
  viewport.Add<Engine::ScrollRect>();
  auto& scroller = viewport.Add<Engine::RecyclingScroller>();
  scroller.spacing = 8;
  scroller.paddingStart = 8;
  scroller.paddingEnd = 8;
  list.Scroller = scroller;
  // The component belongs to its node, not to the local builders, so the reference stays usable
  // after they go out of scope.
  return list;
}

// A child of a clone-built list at a fixed height, whatever its content asks for.
NodeBuilder FixedHeight(NodeBuilder node, float height) {
  // Minimum and preferred height get the same value, so a layout neither squeezes the child when
  // space is short nor sizes it by its text.
  auto& element = node.Add<Engine::LayoutElement>();
  element.minHeight = height;
  element.preferredHeight = height;
  return node;
}

// The row of a clone-built list.
NodeBuilder RowTemplate(NodeBuilder& content, const char* name, float height) {
  // The height goes in twice, once for the rectangle and once as the layout request, so that the
  // two cannot drift apart.
  return FixedHeight(content.Child(name).StretchTop(height).Panel(kRow, 16), height);
}

TextLabel& TextTemplate(NodeBuilder& content) {
  // The template is a child of the list's own content, so code that walks or empties that
  // container meets it among the rows.
  NodeBuilder text = FixedHeight(content.Child("TextTemplate").StretchTop(46), 46);
  return *text.Label<TextLabel>("", 30, Palette::Ink, Align::MiddleLeft).Get<TextLabel>();
}

void BuildInventoryDebugDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Inventory", 1700);
  auto& dialog = root.Add<InventoryDebugDialog>();
  ScrollingListView& list = ListArea(panel, 120, 150);
  dialog.ScrollView = list;
  // The row hangs from the list node, beside the viewport rather than inside it, so it does not
  // scroll with the cells made from it.
  NodeBuilder row = NodeBuilder(list.GetNode()).Child("InventoryDebugItem").StretchTop(200).Panel(kRow, 16);
  auto& item = row.Add<InventoryDebugItem>();
  // Repeats the height given to StretchTop above; the two have to be changed together or rows will
  // overlap or leave gaps.
  item.CellHeight = 200;
  item.ResourceLabel = Label(row, "ResourceLabel", {24, -10}, {560, 70}, 34);
  NodeBuilder regenerate = row.Child("RegenerateContainer").Anchor(AnchorPreset::TopRight, {-24, -10}).Size(340, 70);
  // With the pivot at its top right corner the box grows left and down from the anchor, so the
  // offset {-24, -10} is a margin inside the row's corner.
  regenerate.Pivot(1, 1);
  item.RegenerateContainer = regenerate.GetNode();
  item.RegenerateLabel = *regenerate.Child("RegenerateLabel")
                              .Stretch()
                              .Label<TextLabel>("", 28, Palette::Ink, Align::MiddleRight)
                              .Get<TextLabel>();
  // Ties a button's node name and caption to the member function it calls, so adding a step means
  // adding one table entry and making room for it in the row.
  struct Step {
    const char* name;
    const char* text;
    void (InventoryDebugItem::*handler)();
  };
  const Step steps[] = {{"Clear", "0", &InventoryDebugItem::OnClearClicked},
                        {"Minus100", "-100", &InventoryDebugItem::OnMinus100Clicked},
                        {"Minus10", "-10", &InventoryDebugItem::OnMinus10Clicked},
                        {"Minus1", "-1", &InventoryDebugItem::OnMinus1Clicked},
                        {"Plus1", "+1", &InventoryDebugItem::OnPlus1Clicked},
                        {"Plus10", "+10", &InventoryDebugItem::OnPlus10Clicked},
                        {"Plus100", "+100", &InventoryDebugItem::OnPlus100Clicked},
                        {"Set", "Set", &InventoryDebugItem::OnSetClicked}};
  // Eight buttons 115 apart run from -402 to -402 + 7 * 115 = 403, which is centred on 0 to within
  // one unit. At a width of 104 they leave gaps of 11. Another button needs a new start and a
  // smaller pitch.
  float x = -402;
  for (const Step& step : steps) {
    // The colour follows from the handler rather than the caption: the button bound to
    // OnClearClicked is red and the other seven are green.
    SmallButton(row, step.name, step.text, {x, -100}, {104, 80},
                step.handler == &InventoryDebugItem::OnClearClicked ? Palette::Red : Palette::Green)
        .onClick.Bind(item, step.handler);
    x += 115;
  }
  list.ListItemPrefab = item;
  CloseButton(panel, dialog);
}

void BuildExperimentOverridesDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Experiments", 1700);
  auto& dialog = root.Add<ExperimentOverridesDialog>();
  NodeBuilder heading = panel.Child("Columns").StretchTop(50, 110);
  // The headings are children of the panel, while the row labels sit in a list inset by 30, so a
  // heading's x is the row's x plus 30: 24 becomes 54, 410 becomes 440, 520 becomes 550, 630
  // becomes 660 and 760 becomes 790. Moving a column means changing both places.
  Label(heading, "Key", {54, 0}, {380, 50}, 26).SetText("Experiment");
  Label(heading, "Kestrow", {440, 0}, {110, 50}, 26, Align::MiddleCenter).SetText("Maker");
  Label(heading, "Firebase", {550, 0}, {110, 50}, 26, Align::MiddleCenter).SetText("App");
  Label(heading, "Override", {660, 0}, {130, 50}, 26, Align::MiddleCenter).SetText("Override");
  Label(heading, "Restricted", {790, 0}, {150, 50}, 26, Align::MiddleCenter).SetText("Restricted");
  // The bottom inset is 260 instead of the inventory's 150 because two buttons, one above the
  // other, sit below this list.
  ScrollingListView& list = ListArea(panel, 170, 260);
  dialog.View = list;
  NodeBuilder row = NodeBuilder(list.GetNode()).Child("ExperimentOverrideItem").StretchTop(150).Panel(kRow, 16);
  auto& item = row.Add<ExperimentOverrideItem>();
  item.CellHeight = 150;
  item.ExperimentLabel = Label(row, "ExperimentLabel", {24, -8}, {390, 60}, 26);
  item.KestrowValue = Label(row, "KestrowValue", {410, -8}, {110, 60}, 28, Align::MiddleCenter);
  item.FirebaseValue = Label(row, "FirebaseValue", {520, -8}, {110, 60}, 28, Align::MiddleCenter);
  item.OverrideValue = Label(row, "OverrideValue", {630, -8}, {130, 60}, 28, Align::MiddleCenter);
  item.RestrictedValue = Label(row, "RestrictedValue", {760, -8}, {150, 60}, 28, Align::MiddleCenter);
  // The row's buttons act on the item they belong to, while the button below the list is bound to
  // the dialog and works on the whole set.
  SmallButton(row, "SetButton", "Set", {170, -75}, {160, 64}).onClick.Bind(item, &ExperimentOverrideItem::OnSetClicked);
  SmallButton(row, "ClearButton", "Clear", {350, -75}, {160, 64}, Palette::Grey)
      .onClick.Bind(item, &ExperimentOverrideItem::OnClearClicked);
  list.ListItemPrefab = item;
  SmallButton(panel, "ClearAllButton", "Clear all and restart", {0, -1450}, {520, 90}, Palette::Red)
      .onClick.Bind(dialog, &ExperimentOverridesDialog::OnClearClick);
  // Built by hand rather than with CloseButton, and bound to the dialog's own OnCloseCLicked
  // handler.
  NodeBuilder close = panel.Child("CloseButton")
                          .Anchor(AnchorPreset::Bottom, {0, 40})
                          .Size(300, 90)
                          .Panel(Palette::Grey, 24)
                          .Button<GameButton>();
  close.Child("Text").Stretch().Label<TextLabel>("Close", 40);
  close.Get<GameButton>()->onClick.Bind(dialog, &ExperimentOverridesDialog::OnCloseCLicked);
}

void BuildDebugAchievementsDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Achievements", 1700);
  auto& dialog = root.Add<DebugAchievementsDialog>();
  NodeBuilder area = panel.Child("List").Stretch(30, 120, 30, 150);
  NodeBuilder content = DevToolsLayout::VerticalList(area);
  // New rows go into the same node that holds both templates, so the templates share the list's
  // layout with them.
  dialog.listContainer = content.GetNode();
  dialog.textTemplate = TextTemplate(content);
  NodeBuilder row = RowTemplate(content, "AchievementRow", 330);
  auto& item = row.Add<DebugAchievementsListItem>();
  // Each line starts where the one above ends: 10 + 44 = 54, then steps of 40 down to 254. The
  // last line ends at 294, inside the row's height of 330. A line added in between moves the ones
  // below it and may need a taller row.
  item.etidText = Label(row, "EtidText", {24, -10}, {880, 44}, 30);
  item.nameText = Label(row, "NameText", {24, -54}, {880, 40}, 28);
  item.descText = Label(row, "DescText", {24, -94}, {880, 40}, 26);
  item.infoText1 = Label(row, "InfoText1", {24, -134}, {880, 40}, 26);
  // From here on the lines are 560 wide instead of 880, which keeps their text clear of the two
  // buttons on the right.
  item.infoText2 = Label(row, "InfoText2", {24, -174}, {560, 40}, 26);
  item.endsInTime = Label(row, "EndsInTime", {24, -214}, {560, 40}, 26);
  item.scoreText = Label(row, "ScoreText", {24, -254}, {280, 40}, 26);
  // Shares the line at -254 with the score: that label covers 24 to 304 and this one starts at
  // 310.
  item.tierIndexText = Label(row, "TierIndexText", {310, -254}, {280, 40}, 26);
  // The button is kept in a variable because it is used twice: its click is bound here, and the
  // item holds a reference to it.
  GameButton& score = SmallButton(row, "IncScoreButton", "Score", {230, -180}, {200, 70});
  score.onClick.Bind(item, &DebugAchievementsListItem::OnIncScore);
  item.incScoreButton = score;
  GameButton& claim = SmallButton(row, "ClaimButton", "Claim", {230, -255}, {200, 70}, Palette::Grey);
  claim.onClick.Bind(item, &DebugAchievementsListItem::OnClaim);
  item.claimButton = claim;
  dialog.debugAchievementsListItemTemplate = item;
  CloseButton(panel, dialog);
}

// A tab whose look says whether it is the one shown.
StateSwitch& Tab(NodeBuilder& panel, const char* name, const char* caption, float x) {
  NodeBuilder tab = panel.Child(name).Anchor(AnchorPreset::Top, {x, -120}).Size(420, 80);
  // The button sits on the outer node and not on either look, so one binding serves the tab in
  // both states.
  tab.Button<GameButton>();
  NodeBuilder selected = tab.Child("Selected").Stretch().Panel(Palette::Green, 16);
  selected.Child("Text").Stretch().Label<TextLabel>(caption, 32, Color::White());
  NodeBuilder unselected = tab.Child("Unselected").Stretch().Panel(Palette::Grey, 16);
  unselected.Child("Text").Stretch().Label<TextLabel>(caption, 32, Color::White());
  auto& states = tab.Add<StateSwitch>();
  // The two looks fill the same rectangle and the switch picks between them by these names, so
  // code that sets a tab's state has to use the same strings.
  states.Objects = {{"selected", {selected.GetNode()}}, {"unselected", {unselected.GetNode()}}};
  return states;
}

void BuildDebugFollowersDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Follows", 1700);
  auto& dialog = root.Add<DebugFollowersDialog>();
  // The tabs are 440 apart and 420 wide, which leaves a gap of 20 between them.
  StateSwitch& following = Tab(panel, "FollowingTab", "Following", -220);
  // Tab returns the switch, not the button; the button is found through the node they share.
  following.GetNode().GetComponent<GameButton>()->onClick.Bind(dialog, &DebugFollowersDialog::OnFollowingTabClicked);
  dialog.followingTab = following;
  StateSwitch& followers = Tab(panel, "FollowerTab", "Followers", 220);
  followers.GetNode().GetComponent<GameButton>()->onClick.Bind(dialog, &DebugFollowersDialog::OnFollowerTabClicked);
  dialog.followerTab = followers;
  NodeBuilder area = panel.Child("List").Stretch(30, 220, 30, 260);
  NodeBuilder content = DevToolsLayout::VerticalList(area);
  dialog.listContainer = content.GetNode();
  dialog.textTemplate = TextTemplate(content);
  NodeBuilder row = RowTemplate(content, "FollowerRow", 170);
  auto& item = row.Add<DebugFollowersListItem>();
  // The item keeps lists of labels for the id and the name, so these are appended where the other
  // fields are assigned.
  item.PidLabel.emplace_back(Label(row, "PidLabel", {24, -10}, {400, 44}, 30));
  item.NameLabel.emplace_back(Label(row, "NameLabel", {430, -10}, {460, 44}, 30));
  // Both state nodes cover the same area, the row less its top 60, where the id and name stay
  // visible. The switch below decides which of the two is seen.
  NodeBuilder followingState = row.Child("FollowingState").Stretch(0, 60, 0, 0);
  item.FollowingLabel = Label(followingState, "FollowingLabel", {24, -10}, {560, 80}, 28);
  SmallButton(followingState, "UnfollowButton", "Unfollow", {300, -15}, {240, 70}, Palette::Red)
      .onClick.Bind(item, &DebugFollowersListItem::OnUnFollowClicked);
  NodeBuilder followerState = row.Child("FollowerState").Stretch(0, 60, 0, 0);
  item.FollowerLabel = Label(followerState, "FollowerLabel", {24, -10}, {560, 80}, 28);
  // A container of its own lets the follow back button be hidden without hiding FollowerLabel, its
  // sibling.
  NodeBuilder followBack = followerState.Child("FollowBackContainer").Stretch();
  item.FollowBackContainer = followBack.GetNode();
  SmallButton(followBack, "FollowBackButton", "Follow back", {300, -15}, {240, 70})
      .onClick.Bind(item, &DebugFollowersListItem::OnFollowBackClicked);
  auto& states = row.Add<StateSwitch>();
  states.Objects = {{"following", {followingState.GetNode()}}, {"follower", {followerState.GetNode()}}};
  item.FollowingSwitch = states;
  dialog.debugFollowersListItemTemplate = item;
  SmallButton(panel, "AddFollowingButton", "Follow a player id", {0, -1470}, {520, 90})
      .onClick.Bind(dialog, &DebugFollowersDialog::OnAddFollowingClicked);
  CloseButton(panel, dialog);
}

}  // namespace

// Hands over the builder functions without calling them, so no nodes are made here. The builders
// are local to this file and reach the rest of the program through this call, which has to come
// before a dialog is opened by its path.
void RegisterDebugListTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(InventoryDebugDialog::AssetPath, BuildInventoryDebugDialog);
  registry.Register(ExperimentOverridesDialog::AssetPath, BuildExperimentOverridesDialog);
  registry.Register(DebugAchievementsDialog::AssetPath, BuildDebugAchievementsDialog);
  registry.Register(DebugFollowersDialog::AssetPath, BuildDebugFollowersDialog);
}

}  // namespace Vevidu::Game
