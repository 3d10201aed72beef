/*
 * Builds the node trees for the two leaderboard dialogs and the pill, and hands each builder to
 * the template registry under its asset key. A builder gets the root node, adds the view component
 * to it, creates the children and stores references to them in the component's fields, so the view
 * finds its labels, switches and buttons already wired. One shared function makes the player rows,
 * narrow for the scrolling lists and full width for the over dialog.
 */
#include "features/leaderboards/DailyLeaderboardTemplates.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/events/EventLeaderboardCell.h"
#include "features/events/EventScreenTemplates.h"
#include "features/leaderboards/DailyLeaderboardDialog.h"
#include "features/leaderboards/DailyLeaderboardDialogTabContent.h"
#include "features/leaderboards/DailyLeaderboardHudView.h"
#include "features/leaderboards/DailyLeaderboardOverDialog.h"
#include "features/leaderboards/DailyLeaderboardRows.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::Label;
using TemplateParts::Localized;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// Fills the list viewport behind the scrolling rows.
const Color Backdrop(0.13F, 0.16F, 0.30F);
// Light enough for the tier's dark place ("1st") to read on it.
const Color TierFill(0.66F, 0.72F, 0.92F);
// The pill uses this as its background too, so a change here recolours both.
const Color TabOn(1.0F, 0.80F, 0.25F);
const Color TabOff(0.55F, 0.58F, 0.70F);

// Returns the button with no click handler bound; the caller has to bind onClick, as both dialogs
// do with their Close.
GameButton& CloseButton(NodeBuilder parent) {
  NodeBuilder button = parent.Child("CloseButton")
                           .Anchor(AnchorPreset::Bottom, {0, 90})
                           .Size(420, 110)
                           .Panel(TemplatePalette::Green, 30)
                           .Button<GameButton>();
  Localized(button.Child("Text").Stretch(), "close", 44, Color::White());
  TemplateParts::FingerTouchArea(button);
  return *button.Get<GameButton>();
}

// The medal states of a player row: a coloured disc per medal.
StateSwitch& Medals(NodeBuilder node) {
  auto& medals = node.Add<StateSwitch>();
  // The names are the state keys of the switch, so they must match what the row's view selects.
  // The last colour has alpha 0, which makes "normal" a valid state that draws nothing.
  for (const auto& [name, color] : std::vector<std::pair<std::string, Color>>{{"gold", Color(1.0F, 0.80F, 0.25F)},
                                                                              {"silver", Color(0.80F, 0.82F, 0.86F)},
                                                                              {"bronze", Color(0.80F, 0.52F, 0.30F)},
                                                                              {"normal", Color(0, 0, 0, 0)}}) {
    // Each disc starts inactive and fills the same 90 by 90 area, so two active at once would
    // cover each other.
    Engine::Node& medal = node.Child(name).Stretch().Panel(color, 40).Active(false).GetNode();
    medals.Objects.push_back({name, {medal}});
  }
  return medals;
}

// The name over the score, both from the picture to the row's end: a list's row leaves the tier its right side.
void StackNameOverScore(EventLeaderboardCell& cell) {
  // Both name labels get the same rectangle, and either may be missing, in which case it is
  // skipped.
  for (TextLabel* name : {cell.ScreenName.Get(), cell.MyScreenName.Get()}) {
    if (name == nullptr) continue;
    // The insets assume a row 130 high: the name runs from 8 to 66 from the top, and the score
    // below takes 66 to 122. They don't follow RowHeight by themselves: at 150 the name would
    // reach down to 86 and overlap the score, which would still start at 66.
    NodeBuilder(name->GetNode()).Stretch(270, 8, 20, 64);
    name->bestFit = true;
    name->minSize = 18;
    name->maxSize = 38;
  }
  if (TextLabel* score = cell.ScoreLabel.Get()) {
    NodeBuilder(score->GetNode()).Stretch(270, 66, 20, 8);
    score->alignment = Engine::Label::Alignment::MiddleLeft;
  }
}

// `compact` in the lists, where the row shows its rank and the tier beside it; the over dialog shows the
// tier's places too, under the row, which then has its whole width.
DailyLeaderboardCellView& PlayerRow(NodeBuilder row, bool compact) {
  // The view's cellSize repeats the height its callers give the node, so both have to come from
  // RowHeight.
  auto& view = row.Add<DailyLeaderboardCellView>();
  view.cellSize = DailyLeaderboardTemplates::RowHeight;
  view.BadgeSwitch = Medals(row.Child("Medal").Anchor(AnchorPreset::Left, {60, 0}).Size(90, 90));
  constexpr float kCompactTier = EventScreenTemplates::CompactRewardTierWidth;
  // In a list the cell stops 10 short of the tier, which sits at the right edge with the width
  // kCompactTier; otherwise the cell keeps the whole row.
  NodeBuilder cell = row.Child("Cell").Stretch(0, 0, compact ? kCompactTier + 10 : 0, 0);
  view.LeaderboardCell = EventScreenTemplates::AddLeaderboardCell(cell);
  // AddLeaderboardCell has to run first, since it supplies the score label. The font range applies
  // to both shapes: StackNameOverScore moves the score but leaves its size limits alone.
  if (TextLabel* score = view.LeaderboardCell->ScoreLabel.Get()) {
    score->bestFit = true;
    score->minSize = 18;
    score->maxSize = 36;
  }
  if (compact) StackNameOverScore(*view.LeaderboardCell);
  // The full-width tier has its pivot on its top edge and hangs 20 below the row, outside the
  // row's own bounds. In the over dialog the row covers 230 to 360 from the panel's top, so the
  // tier covers 380 to 480 and the panel needs that room kept free.
  NodeBuilder tier = compact ? row.Child("Tier").Anchor(AnchorPreset::Right).Size(kCompactTier, 100)
                             : row.Child("Tier").Anchor(AnchorPreset::Bottom, {0, -20}).Pivot(0.5F, 1).Size(900, 100);
  tier.Panel(TierFill, 20);
  view.RewardTier = EventScreenTemplates::AddRewardTier(tier, compact);
  return view;
}

void BuildOverDialog(NodeBuilder& root) {
  auto& dialog = root.Add<DailyLeaderboardOverDialog>();
  NodeBuilder panel = DialogPanel(root, 980, 760);
  // The two titles share one spot and start inactive; the switch on the panel holds one per state,
  // and the dialog gets that switch as DailySwitch.
  auto& kinds = panel.Add<StateSwitch>();
  for (const auto& [name, key] : std::vector<std::pair<std::string, const char*>>{
           {"daily", "rankingoverdialog_daily"}, {"weekly", "rankingoverdialog_weekly"}}) {
    NodeBuilder title = panel.Child(name).StretchTop(120, 40).Active(false);
    Localized(title, key, 56);
    kinds.Objects.push_back({name, {title.GetNode()}});
  }
  dialog.DailySwitch = kinds;
  NodeBuilder row = panel.Child("Row").StretchTop(DailyLeaderboardTemplates::RowHeight, 230);
  dialog.LeaderboardCellView = PlayerRow(row, false);
  // The cast makes the bound object and the member pointer agree on BaseDialog, where Close is
  // named.
  CloseButton(panel).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// Builds one tab button in the bar and its content page in the body, and links the two through the
// button's Contents. The name serves three times: "daily" gives the button node "dailyTab", the
// TabName "daily" and the page node "daily". The returned reference is to the component on the
// page.
DailyLeaderboardDialogTabContent& Tab(NodeBuilder& body, NodeBuilder& bar, const char* name, const char* captionKey,
                                      bool daily, float x, TabContainer& container) {
  NodeBuilder button =
      bar.Child(std::string(name) + "Tab").Anchor(AnchorPreset::Center, {x, 0}).Size(400, TemplateParts::kFingerSide);
  auto& tab = button.Add<TabButton>();
  tab.TabName = name;
  tab.ActiveState = button.Child("Active").Stretch().Panel(TabOn, 30).GetNode();
  tab.InactiveState = button.Child("Inactive").Stretch().Panel(TabOff, 30).GetNode();
  Localized(button.Child("Caption").Stretch(), captionKey, 44);
  button.Add<GameButton>().onClick.Bind(tab, &TabButton::OnClicked);
  // Appends in call order, and BuildDailyDialog later reads the buttons back by index.
  container.TabButtons.emplace_back(tab);

  NodeBuilder contentNode = body.Child(name).Stretch();
  auto& content = contentNode.Add<DailyLeaderboardDialogTabContent>();
  content.IsDaily = daily;
  tab.Contents = content;
  // The three header lines stack without gaps: 10 to 90, 90 to 160 and 160 to 220 from the top.
  // The list and the locked panel both start at 240, so a taller header needs their top inset
  // raised as well.
  content.LeaderboardTypeLabel.push_back(Label(contentNode.Child("Type").StretchTop(80, 10), 50));
  content.LederboardTypeDescLabel.push_back(Label(contentNode.Child("Desc").StretchTop(70, 90), 34));
  content.TimerLabel.push_back(Label(contentNode.Child("Timer").StretchTop(60, 160), 40, TemplatePalette::Red));
  NodeBuilder locked = contentNode.Child("Locked").Stretch(20, 240, 20, 20).Active(false);
  // Both wrap: a locked board's sentences run longer than a line in some languages.
  TextLabel& lockedDesc = Label(locked.Child("Desc").StretchTop(110, 20), 36);
  lockedDesc.wrap = true;
  content.LederboardTypeLockedLabel.push_back(lockedDesc);
  content.WeeklyWinsLockedLabel = Label(locked.Child("Wins").StretchTop(160, 150), 44);
  content.WeeklyWinsLockedLabel->wrap = true;
  // Group(0) has to come before the next line, which dereferences the CanvasGroup found on this
  // node.
  NodeBuilder list = contentNode.Child("List").Stretch(20, 240, 20, 20).Group(0);
  content.ScrollerCG = *list.Get<Engine::CanvasGroup>();
  NodeBuilder viewport = list.Child("Viewport").Stretch().Image(Backdrop);
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  content.ResultsScroller = viewport.Add<Engine::RecyclingScroller>();
  auto& states = contentNode.Add<StateSwitch>();
  states.setOnlyActive = true;
  // "invalid" and "leaderboard" both point to the list node, while "wins" points to the locked
  // panel, which covers the same area and starts inactive.
  states.Objects = {{"invalid", {list.GetNode()}}, {"leaderboard", {list.GetNode()}}, {"wins", {locked.GetNode()}}};
  content.StateSwitch = states;

  // The row templates live inside the list node. Each view's cellSize equals the height of its
  // node, 130 for player and tier rows and 60 for the break, so change both together.
  NodeBuilder templates = list.Child("Templates").StretchTop(DailyLeaderboardTemplates::RowHeight);
  content.LeaderboardCellTemplate =
      PlayerRow(templates.Child("Player").StretchTop(DailyLeaderboardTemplates::RowHeight), true);
  NodeBuilder gap = templates.Child("Break").StretchTop(DailyLeaderboardTemplates::BreakHeight);
  auto& breakView = gap.Add<DailyLeaderboardBreakCellView>();
  breakView.cellSize = DailyLeaderboardTemplates::BreakHeight;
  Label(gap.Child("Dots").Stretch(), 44, Color::White()).SetText("...");
  content.LeaderboardBreakTemplate = breakView;
  NodeBuilder tierRow = templates.Child("Tier").StretchTop(DailyLeaderboardTemplates::RowHeight).Panel(TierFill, 20);
  auto& tierView = tierRow.Add<DailyLeaderboardHeaderCellView>();
  tierView.cellSize = DailyLeaderboardTemplates::RowHeight;
  NodeBuilder tier = tierRow.Child("Tier").Stretch(10, 10, 10, 10);
  tierView.RewardTier = EventScreenTemplates::AddRewardTier(tier);
  content.LeaderboardRewardTemplate = tierView;
  return content;
}

void BuildDailyDialog(NodeBuilder& root) {
  auto& dialog = root.Add<DailyLeaderboardDialog>();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Stretch(40, 140, 40, 140).Panel(TemplatePalette::Panel, 40);
  NodeBuilder bar = panel.Child("Tabs").StretchTop(TemplateParts::kFingerSide, 20);
  auto& container = bar.Add<TabContainer>();
  NodeBuilder body = panel.Child("Body").Stretch(20, 172, 20, 200);
  // The daily tab must be built first, because index 0 is used below as the default and the daily
  // button, and index 1 as the weekly one. Offsets of -210 and 210 with buttons 400 wide leave a
  // gap of 20 between them.
  auto& daily = Tab(body, bar, "daily", "dailyleaderboarddialog_daily", true, -210, container);
  auto& weekly = Tab(body, bar, "weekly", "dailyleaderboarddialog_weekly", false, 210, container);
  container.DefaultTab = container.TabButtons[0];
  dialog.TabContainer = container;
  dialog.DailyTabButton = container.TabButtons[0];
  dialog.DailyTabContent = daily;
  dialog.WeeklyTabButton = container.TabButtons[1];
  dialog.WeeklyTabContent = weekly;
  CloseButton(panel).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildPill(NodeBuilder& root) {
  root.Size(300, 110).Panel(TabOn, 55);
  auto& pill = root.Add<DailyLeaderboardHudView>();
  TextLabel& caption = Localized(root.Child("Caption").Stretch(20, 0, 60, 0), "dailyleaderboardhud_caption", 38);
  // One word in most languages ("Classements"): it shrinks to the pill rather than break.
  caption.bestFit = true;
  caption.minSize = 24;
  caption.maxSize = 38;
  // Starts hidden, so the pill shows no count until its view activates the container and fills in
  // the label.
  NodeBuilder badge = root.Child("Badge")
                          .Anchor(AnchorPreset::TopRight, {-10, -10})
                          .Size(60, 60)
                          .Panel(TemplatePalette::Red, 30)
                          .Active(false);
  pill.BadgeContainer = badge.GetNode();
  pill.BadgeLabel = Label(badge.Child("Count").Stretch(), 34, Color::White());
  root.Add<GameButton>().onClick.Bind(pill, &DailyLeaderboardHudView::OnClick);
}

}  // namespace

// The dialogs' keys come from their parameter types and the pill's from this class; whoever asks
// for a template has to use the same constant.
void DailyLeaderboardTemplates::Register() {
  auto& registry = Engine::TemplateRegistry::Main();
  registry.Register(DailyLeaderboardOverDialogParameters::Asset, BuildOverDialog);
  registry.Register(DailyLeaderboardDialogParameters::Asset, BuildDailyDialog);
  registry.Register(Pill, BuildPill);
}

}  // namespace Vevidu::Game
