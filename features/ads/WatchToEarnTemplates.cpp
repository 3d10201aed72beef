/*
 * Draws the ad ladder dialog, the watch-to-earn prompt and the ladder button as node trees, and
 * registers a builder for each under its class's asset path. A builder adds the screen's component
 * to the root, hangs panels, labels and buttons below, stores those the component needs in its
 * fields and binds clicks to its methods. The component must therefore exist before a field is
 * filled or a click is bound. A ladder rung is built inside the dialog's list and handed over as
 * its cell template, with a component that takes its own clicks. Many sizes and offsets depend on
 * one another, so changing one means redoing its neighbours' sums.
 */
#include "features/ads/WatchToEarnTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/ads/AdLadderDialog.h"
#include "features/ads/W2ELadderButton.h"
#include "features/ads/W2EPromptDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::Localized;
using TemplateParts::LocalizedText;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

const Color kGold = Color::FromBytes(240, 190, 60);
// A claimed rung and a locked one, pale enough that the rung's dark texts read on them at 4.5:1.
const Color kGrantedRow = Color::FromBytes(196, 230, 204);
const Color kLockedRow = Color::FromBytes(214, 214, 220);
// A rung shows up to three grants, as wide tiles as fit between its number and its cost.
constexpr int kRewardLines = 3;
// Three tiles and the two gaps of 6 between them take 3 × 120 + 12 = 372. The dialog leaves a rung
// 840 wide, and 175 on the left and 264 on the right are taken, so 401 remain. A fourth tile would
// need 498.
constexpr float kRewardTileWidth = 120;

// Takes the builder by value so that the end of a chained call can be passed straight in and the
// label kept as a pointer.
TextLabel* LabelOf(NodeBuilder node) { return node.Get<TextLabel>(); }

// The offset is counted from the middle of the parent's bottom edge, with positive values going
// up. The click is left unbound: the button is returned so that the caller can bind it to its own
// dialog.
GameButton& AddButton(NodeBuilder& parent, const char* name, const char* key, Engine::Vec2 at, Color fill) {
  NodeBuilder node =
      parent.Child(name).Anchor(AnchorPreset::Bottom, at).Size(360, 120).Panel(fill, 28).Button<GameButton>();
  LocalizedText(node.Child("Text").Stretch(12, 0, 12, 0), key, 44, Color::White());
  TemplateParts::FingerTouchArea(node);
  return *node.Get<GameButton>();
}

// A reward line drawn as a tile: the icon over the amount, the discount badge over the icon's top edge and the
// timer over its foot.
RewardLineItem& AddRewardTile(NodeBuilder& parent, const std::string& name) {
  // The height of 130 is what a rung of 150 leaves after the reward strip's insets of 10 above and
  // below.
  NodeBuilder tile = parent.Child(name).Size(kRewardTileWidth, 130);
  auto& line = tile.Add<RewardLineItem>();
  NodeBuilder container = tile.Child("Container").Stretch();
  line.Container = container.GetNode();
  // Measured from the tile's top, the icon covers 10 to 74 and the amount's strip covers 94 to
  // 130. The timer below covers 64 to 92, so it overlaps the icon's last 10 and stops 2 short of
  // the amount.
  line.IconContainer = *container.Child("Icon")
                            .Anchor(AnchorPreset::Top, {0, -10})
                            .Size(64, 64)
                            .Image(Color::Clear())
                            .Get<Engine::Image>();
  line.QuantityLabel = &TemplateParts::Text(container.Child("Quantity").StretchBottom(36), "", 30, Palette::Ink);
  NodeBuilder timer =
      container.Child("Timer").Anchor(AnchorPreset::Top, {0, -64}).Size(96, 28).Panel(Palette::Backdrop, 14);
  line.TimerContainer = timer.GetNode();
  line.TimerLabel = &TemplateParts::Text(timer.Child("Text").Stretch(6, 0, 6, 0), "", 22, Color::White());
  // Astride the tile's top edge, clear of the icon's mark.
  NodeBuilder discount =
      container.Child("Discount").Anchor(AnchorPreset::Top, {0, 10}).Size(kRewardTileWidth, 28).Panel(Palette::Red, 14);
  // The badge rises 10 above the tile, which is just the strip's top inset, so it ends at the
  // rung's edge. A larger offset would push it out into the gap between rungs.
  line.DiscountContainer = discount.GetNode();
  line.DiscountLabel = &TemplateParts::Text(discount.Child("Text").Stretch(6, 0, 6, 0), "", 22, Color::White());
  return line;
}

// Fills an existing node rather than making one, so the caller decides where the rung hangs. The
// width is 0 because the list's layout sets it; the height of 150 is the one the dialog's sums
// count on.
void BuildLadderCell(NodeBuilder& row) {
  row.Size(0, 150);
  auto& cell = row.Add<AdLadderCell>();
  // The three backgrounds all cover the whole rung and stand for its locked, active and granted
  // looks. Nothing is hidden here, so which one shows is left to the cell.
  cell.LockedBackground = row.Child("LockedBackground").Stretch().Panel(kLockedRow, 24).GetNode();
  cell.ActiveBackground =
      row.Child("ActiveBackground").Stretch().Panel(Color::White(), 24, Palette::Green, 4).GetNode();
  cell.GrantedBackground = row.Child("GrantedBackground").Stretch().Panel(kGrantedRow, 24).GetNode();
  NodeBuilder rank = row.Child("Rank").Anchor(AnchorPreset::Left, {60, 0}).Size(90, 90).Panel(kGold, 45);
  // The rank's text is a placeholder, and the label goes into a list, so the cell can hold more
  // than one label for its number.
  cell.Ranklabels.emplace_back(LabelOf(rank.Child("Text").Stretch().Label<TextLabel>("1", 44, Palette::Ink)));
  // The rewards keep to the left of the cost column, one tile per grant.
  NodeBuilder rewards = row.Child("Rewards").Stretch(175, 10, 264, 10);
  auto& tiles = rewards.Add<Engine::HorizontalLayoutGroup>();
  tiles.spacing = 6;
  tiles.childAlignment = Engine::TextAnchor::MiddleLeft;
  // Tiles are added from left to right, so the index in Rewards is also the tile's place in the
  // strip. The strip aligns left, which keeps a rung with fewer grants close to its number.
  for (int i = 0; i < kRewardLines; ++i)
    cell.Rewards.emplace_back(&AddRewardTile(rewards, "Reward" + std::to_string(i)));
  // Cost text and button share a column 230 wide, set in by 24, so it takes 254 and the strip's
  // right inset of 264 leaves 10 between them. From the rung's middle the text spans 20 to 60
  // upwards and the button runs from 60 below to 16 above, which leaves 4 between the two.
  NodeBuilder cost = row.Child("Cost").Anchor(AnchorPreset::Right, {-24, 40}).Size(230, 40);
  auto& costSwitch = cost.Add<StateSwitch>();
  Engine::Node& free = Localized(cost.Child("Free").Stretch(), "free", 30, Palette::Ink).GetNode();
  Engine::Node& watch =
      Localized(cost.Child("Watch").Stretch(), "hardbotofferdialog_watch", 30, Palette::Ink).GetNode();
  // Both texts fill the same area, so only one may show at a time. The switch ties each state to
  // the nodes that belong to it; a new state needs its own entry here.
  costSwitch.Objects = {{AdLadderCell::FreeState, {&free}}, {AdLadderCell::WatchState, {&watch}}};
  cell.CostSwitch = costSwitch;
  NodeBuilder watchButton = row.Child("WatchButton")
                                .Anchor(AnchorPreset::Right, {-24, -22})
                                .Size(230, 76)
                                .Panel(Palette::Green, 24)
                                .Button<GameButton>();
  LocalizedText(watchButton.Child("Text").Stretch(8, 0, 8, 0), "ranking_challenge_claim", 36, Color::White());
  // The rungs stand 20 apart: the button's finger square stays inside its own rung and the gap.
  TemplateParts::FingerTouchArea(watchButton);
  // The click goes to the rung's own component, not to the dialog, so the handler runs on the rung
  // that was pressed.
  watchButton.Get<GameButton>()->onClick.Bind(cell, &AdLadderCell::OnWatchAdClicked);
  cell.WatchButton = watchButton.GetNode();
}

void BuildLadderDialog(NodeBuilder& root) {
  // Four rungs (4 × 150 and 3 gaps of 20) fill the list's 730 with room under the last, whose watch button's finger
  // square then stays clear of the close button's.
  NodeBuilder panel = DialogPanel(root, 940, 1140);
  auto& dialog = root.Add<AdLadderDialog>();
  Localized(panel.Child("Header").StretchTop(100, 30), "adladderdialog_header", 60, Palette::Ink);
  dialog.TimerLabel = LabelOf(panel.Child("Timer").StretchTop(60, 130).Label<TextLabel>("", 36, Palette::Ink));
  // The insets leave 1140 - 210 - 200 = 730 in height and 940 - 100 = 840 in width. Four rungs
  // take 660 of the height, so 70 stay free at the foot.
  NodeBuilder list = panel.Child("LadderContents").Stretch(50, 210, 50, 200);
  auto& layout = list.Add<Engine::VerticalLayoutGroup>();
  layout.spacing = 20;
  // The layout has to control and expand the width, since a rung gives its own as 0 and would
  // otherwise have none.
  layout.childControlWidth = true;
  layout.childForceExpandWidth = true;
  // One rung is built, as a child of the list itself. The dialog gets both the list and this rung.
  NodeBuilder cell = list.Child("CellTemplate");
  BuildLadderCell(cell);
  dialog.LadderContents = list.GetNode();
  dialog.CellTemplate = cell.Get<AdLadderCell>();
  // The button spans 50 to 170 from the panel's bottom, 30 below the list, which starts at 200.
  AddButton(panel, "CloseButton", "close", {0, 50}, Palette::Grey)
      .onClick.Bind(dialog, &AdLadderDialog::OnCloseClicked);
}

void BuildPromptDialog(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 940, 820);
  auto& dialog = root.Add<W2EPromptDialog>();
  NodeBuilder coins = panel.Child("CoinHUD").Anchor(AnchorPreset::TopRight, {-150, -60}).Size(220, 70).Panel(kGold, 35);
  dialog.CoinHUDLabel = LabelOf(coins.Child("Amount").Stretch().Label<TextLabel>("0", 36, Palette::Ink));
  Localized(panel.Child("Header").StretchTop(100, 110), "w2epromptdialog_header", 60, Palette::Ink);
  Localized(panel.Child("Body").Stretch(60, 230, 60, 420), "w2epromptdialog_body", 40, Palette::Ink);
  // The disc ends 30 left of the centre and the amount's box begins there: -90 + 60 and 80 - 110
  // both give -30. Widening either means moving the other.
  panel.Child("IconHolder").Anchor(AnchorPreset::Center, {-90, -40}).Size(120, 120).Panel(kGold, 60);
  dialog.QuantityLabel = LabelOf(panel.Child("Quantity")
                                     .Anchor(AnchorPreset::Center, {80, -40})
                                     .Size(220, 120)
                                     .Label<TextLabel>("0", 64, Palette::Ink));
  AddButton(panel, "WatchButton", "hardbotofferdialog_watch", {0, 60}, Palette::Green)
      .onClick.Bind(dialog, &W2EPromptDialog::OnWatchClicked);
  // Built by hand because AddButton makes a wide button at the bottom with a localized text, while
  // this is a corner disc with a plain letter.
  NodeBuilder close = panel.Child("CloseButton")
                          .Anchor(AnchorPreset::TopLeft, {70, -60})
                          .Size(90, 90)
                          .Panel(Palette::Grey, 45)
                          .Button<GameButton>();
  close.Child("Text").Stretch().Label<TextLabel>("X", 40);
  TemplateParts::FingerTouchArea(close);
  close.Get<GameButton>()->onClick.Bind(dialog, &W2EPromptDialog::OnCloseClicked);
}

// The feature bar's ladder button, the size of the bar's other buttons.
void BuildLadderButton(NodeBuilder& root) {
  root.Size(170, 170);
  auto& button = root.Add<W2ELadderButton>();
  // The button sits on the icon node, while the component that handles its click sits on the root.
  NodeBuilder face = root.Child("Icon").Anchor(AnchorPreset::Top, {0, -8}).Size(120, 120).Button<GameButton>();
  face.Get<GameButton>()->onClick.Bind(button, &W2ELadderButton::OnClicked);
  // Its taps over its whole cell of the bar.
  face.Image(Engine::Color::Clear()).TouchArea(W2ELadderButton::BarCellSide, W2ELadderButton::BarCellSide);
  // The two states cover the same disc, and the component holds both nodes so that it can show one
  // in place of the other.
  NodeBuilder active = face.Child("ActiveState").Stretch().Panel(Palette::Green, 60);
  active.Child("Glyph").Stretch().Label<TextLabel>("^", 64);
  button.ActiveState = active.GetNode();
  NodeBuilder inactive = face.Child("InactiveState").Stretch().Panel(Palette::Grey, 60);
  // A time stays on one line, shrunk to the disc rather than broken between its digits.
  TextLabel& timeLeft =
      TemplateParts::Text(inactive.Child("TimeRemaining").Stretch(4, 0, 4, 0), "", 24, Engine::Color::White());
  timeLeft.wrap = false;
  button.TimeRemainingLabel = timeLeft;
  button.InactiveState = inactive.GetNode();
  // The badge hangs from the face and not from either state, so switching between the states does
  // not take it away.
  NodeBuilder badge =
      face.Child("BadgeState").Anchor(AnchorPreset::TopRight, {-6, -6}).Size(44, 44).Panel(Palette::Red, 22);
  badge.Child("Text").Stretch().Label<TextLabel>("!", 30);
  button.BadgeState = badge.GetNode();
  // The icon ends 128 below the top and the caption begins at 170 - 40 = 130, so the two just
  // clear each other.
  TemplateParts::LocalizedText(root.Child("Caption").StretchBottom(40), "featurebar_ladder", 28,
                               Engine::Color::White());
}

}  // namespace

// The one function here that other code can call. The keys come from the classes themselves, so a
// path changed there is followed here.
void RegisterWatchToEarnTemplates() {
  Engine::TemplateRegistry::Main().Register(AdLadderDialog::AssetPath, BuildLadderDialog);
  Engine::TemplateRegistry::Main().Register(W2EPromptDialog::AssetPath, BuildPromptDialog);
  Engine::TemplateRegistry::Main().Register(W2ELadderButton::AssetPath, BuildLadderButton);
}

}  // namespace Vevidu::Game
