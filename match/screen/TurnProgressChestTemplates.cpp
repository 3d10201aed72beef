/*
 * Builds two node trees in code, the small turn-progress widget and the full-screen chest overlay,
 * and wires their components to the nodes. Both draw their chests from one table of looks and
 * register each look in a StateSwitch under its type, so showing a chest later means picking a
 * key. The overlay also gets an animator whose clips address nodes by path, which makes the child
 * names part of the contract between the layout and the animation. Child components are bound into
 * the owner's refs while the tree is built, and both roots are left inactive for their owners to
 * show.
 */
#include "match/screen/TurnProgressChestTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Curve.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/CardTemplates.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/GameCard.h"
#include "match/screen/RewardItemTemplates.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestView.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::LocalizedText;

// One chest type's colours. `type` serves as both the name of the drawn node and the key in the
// StateSwitch, so it has to match the chest type string passed to the overlay.
struct ChestLook {
  const char* type;
  Color body;
  Color band;
};
// Shared by the widget's icon and the overlay: a row added here appears in both, with no other
// change.
const ChestLook kChests[] = {
    {"wood", Color(0.60F, 0.38F, 0.20F), Color(0.42F, 0.25F, 0.12F)},
    {"silver", Color(0.74F, 0.77F, 0.82F), Color(0.52F, 0.55F, 0.62F)},
    {"gold", Color(0.96F, 0.76F, 0.22F), Color(0.80F, 0.55F, 0.10F)},
    {"bronze", Color(0.80F, 0.52F, 0.30F), Color(0.55F, 0.33F, 0.16F)},
};
// For a chest type none of the looks above draws.
const ChestLook kPlainChest{TurnProgressChestOverlay::PlainChest, Color(0.62F, 0.62F, 0.66F),
                            Color(0.40F, 0.40F, 0.45F)};
const Color kWidget(0.12F, 0.16F, 0.26F, 0.92F);
const Color kTrack(0.05F, 0.07F, 0.12F);
const Color kClock(0.55F, 0.80F, 0.98F);

// Returns the label component rather than the node, so a caller can bind it straight into a ref or
// adjust its wrapping.
TextLabel& Text(NodeBuilder node, const char* text, float size, Color color) {
  return *node.Label<TextLabel>(text, size, color).Get<TextLabel>();
}

// A chest: body, lid and a clasp, inside `box`.
void DrawChest(NodeBuilder box, const ChestLook& look) {
  // Body and lid take no touches, so a tap on them is left to the button on the node that holds
  // the drawing.
  box.Child("Body").Stretch(6, 38, 6, 4).Panel(look.body, 12, look.band, 5).Touchable(false);
  box.Child("Lid").StretchTop(40, 2).Panel(look.band, 14).Touchable(false);
  box.Child("Clasp").Anchor(AnchorPreset::Center, {0, 4}).Size(22, 28).Panel(Color(0.98F, 0.92F, 0.60F), 5);
}

using Clip = Engine::AnimationClip;
using Property = Engine::AnimationClip::Property;

// With a single key the curve has the same value at any time. It is used for the Active tracks,
// where 1 switches a node on and 0 switches it off.
Engine::Curve Constant(float value) { return Engine::Curve::FromKeys({{0, value, 0, 0}}); }

// The chest grows in, then shows what it gave: "Open" reveals the rewards and
// the tile parts, "OpenCards" the tile parts alone.
std::shared_ptr<const Engine::AnimatorController> ChestAnimations(float revealSeconds) {
  auto intro = std::make_shared<Clip>();
  intro->name = "Intro";
  intro->length = 0.4F;
  // Holding keeps the final pose after the clip has ended, so the chest can wait in the intro for
  // as long as the tap takes.
  intro->wrap = Clip::Wrap::Hold;
  // Scales from 0.3 up to 1.1 at 0.3 seconds and settles at 1 at 0.4, which is the clip's length.
  // If the length were cut, the chest would stay at the overshoot.
  const Engine::Curve grow = Engine::Curve::FromKeys({{0, 0.3F, 0, 0}, {0.3F, 1.1F, 0, 0}, {0.4F, 1, 0, 0}});
  // Track paths start at the node that carries the animator, the chest container. "Chest",
  // "Chest/TapHint", "Rewards" and "TileParts" are the child names used when the overlay is built;
  // renaming a node there without changing it here leaves its track without a target.
  intro->AddTrack("Chest", Property::ScaleX, grow).AddTrack("Chest", Property::ScaleY, grow);
  // Switches off what a reveal switched on, so an overlay that is shown again starts with the
  // rewards hidden.
  intro->AddTrack("Rewards", Property::Active, Constant(0)).AddTrack("TileParts", Property::Active, Constant(0));
  intro->AddTrack("Chest/TapHint", Property::Active, Constant(1));
  // Makes both reveal clips, which differ in their name and in whether the rewards are shown. The
  // duration is captured by value, since the lambda's clips outlast this call.
  const auto reveal = [revealSeconds](const char* name, bool rewards) {
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    clip->length = revealSeconds;
    clip->wrap = Clip::Wrap::Hold;
    // Starts at the intro's resting scale of 1, so there is no jump, swells to 1.15 and shrinks to
    // 0.8 at 0.3 seconds. The hold keeps it at 0.8, leaving room for the rewards. With the default
    // reveal of 0.5 seconds the pop ends 0.2 seconds before the clip does; a reveal under 0.3
    // would cut it off.
    const Engine::Curve pop = Engine::Curve::FromKeys({{0, 1, 0, 0}, {0.15F, 1.15F, 0, 0}, {0.3F, 0.8F, 0, 0}});
    clip->AddTrack("Chest", Property::ScaleX, pop).AddTrack("Chest", Property::ScaleY, pop);
    clip->AddTrack("Chest/TapHint", Property::Active, Constant(0));
    // Written as 0 in the tile-parts clip as well, so the row's state is set by the clip and does
    // not depend on what was active before.
    clip->AddTrack("Rewards", Property::Active, Constant(rewards ? 1 : 0));
    clip->AddTrack("TileParts", Property::Active, Constant(1));
    return clip;
  };
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->states = {
      {"Intro", intro, 1}, {"Opened", reveal("Opened", true), 1}, {"OpenedCards", reveal("OpenedCards", false), 1}};
  // The first trigger decides the look: "Open" leads to rewards with parts, "OpenCards" to parts
  // alone. When "OpenCards" follows "Open" it leads to "Opened" again, because "OpenedCards" would
  // hide the rewards already on screen. No transition leads back to "Intro", so a new opening has
  // to return there by other means.
  controller->transitions = {{"Intro", "Open", std::nullopt, "Opened"},
                             {"Intro", "OpenCards", std::nullopt, "OpenedCards"},
                             {"Opened", "OpenCards", std::nullopt, "Opened"}};
  controller->defaultState = "Intro";
  return controller;
}

// Turns an already placed node into a button with a localized caption; `key` is a phrase key, not
// the text. The handler is left for the caller to bind on the returned button.
GameButton& WideButton(NodeBuilder node, const char* key, Color fill) {
  node.Panel(fill, 36).Button<GameButton>();
  LocalizedText(node.Child("Text").Stretch(20, 0, 20, 0), key, 50, Color::White());
  return *node.Get<GameButton>();
}

ChestOpenedRewardItem& RewardItem(NodeBuilder& row, const char* name, float x) {
  // Items are 250 wide and placed 320 apart, which leaves 70 between neighbours. The same 250 by
  // 260 is handed to the item builder below, so the two sizes have to change together.
  NodeBuilder tile = row.Child(name).Anchor(AnchorPreset::Center, {x, 0}).Size(250, 260);
  return BuildChestOpenedRewardItem(tile,
                                    {.width = 250, .height = 260, .fill = TemplatePalette::Panel, .iconFill = kClock});
}

// A tile with its name and its parts bar, tappable where it is offered.
TilesTabSectionTileView& TileView(NodeBuilder node) {
  node.Panel(TemplatePalette::Panel, 24).Button<GameButton>();
  auto& view = node.Add<TilesTabSectionTileView>();
  // The tap goes to the view itself, not to the overlay, so the same tile can serve as a plain
  // result display and as a choice in the tile-set panel.
  node.Get<GameButton>()->onClick.Bind(view, &TilesTabSectionTileView::OnClicked);
  view.NameText = Text(node.Child("Name").StretchTop(60, 8), "", 28, TemplatePalette::Ink);
  NodeBuilder track = node.Child("Parts").StretchBottom(34, 14).Panel(kTrack, 17);
  NodeBuilder fill = track.Child("Fill").Stretch(4, 4, 4, 4).Image(TemplatePalette::Green);
  // Starts with a fill of 0, so the bar is empty until the view sets a share such as 1/3.
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0).Touchable(false);
  // The ref points at the inner fill and not at the track, since the fill's amount is what carries
  // the progress.
  view.PartsBar = *fill.Get<Engine::Image>();
  view.PartsText = Text(node.Child("Count").StretchBottom(40, 50), "0/0", 30, TemplatePalette::Ink);
  return view;
}

void BuildTileParts(NodeBuilder& chestContainer, TurnProgressChestOverlay& overlay) {
  NodeBuilder parts = chestContainer.Child("TileParts").Anchor(AnchorPreset::Center, {0, -420}).Size(960, 430);
  overlay.TilePartLayoutContainer = parts.GetNode();
  // Builds matching pairs: a part view on top and a result view below it at the same x. The two
  // vectors grow in step, so index k means the same column in both.
  for (int k = 0; k < 3; ++k) {
    // Gives -320, 0 and 320 for k = 0, 1 and 2, which centres the three columns.
    const float x = static_cast<float>(k - 1) * 320;
    NodeBuilder slot = parts.Child("Part" + std::to_string(k)).Anchor(AnchorPreset::Top, {x, -110}).Size(300, 220);
    TilePartView view;
    view.Container = slot.GetNode();
    // The card sits in a slot of its own: showing a tile replaces what the slot holds.
    NodeBuilder cardSlot = slot.Child("TileSlot").Anchor(AnchorPreset::Left, {85, 0}).Size(150, 210);
    // Clones the registered card template into this slot, so each view has a card of its own that
    // can show a different tile.
    Engine::Node& card =
        Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build(CardTemplates::GameCardAsset), &cardSlot.GetNode());
    // The template's card is larger than the slot, so it is scaled down and not laid out anew.
    NodeBuilder(card).Anchor(AnchorPreset::Center).Scale(0.55F);
    view.Tile = *card.GetComponent<GameCard>();
    view.AmountText =
        Text(slot.Child("Amount").Anchor(AnchorPreset::Right, {-60, 0}).Size(130, 90), "x1", 56, Color::White());
    // The vector stores a copy, so the view has to be filled in completely before this line.
    overlay.TilePartViews.push_back(view);
    overlay.TilePartResultViews.emplace_back(
        TileView(parts.Child("Result" + std::to_string(k)).Anchor(AnchorPreset::Bottom, {x, 0}).Size(300, 180)));
  }
}

void BuildTilePanel(NodeBuilder& root, TurnProgressChestOverlay& overlay) {
  // A child of the overlay's root and not of the chest container. Each has its own canvas group,
  // so the panel can appear while the chest fades or is switched off.
  NodeBuilder panel = root.Child("TileContainer").Anchor(AnchorPreset::Center).Size(960, 1150);
  panel.Panel(kWidget, 40).Group(0);
  overlay.TileContainer = panel.GetNode();
  overlay.TileContainerCG = *panel.Get<Engine::CanvasGroup>();
  overlay.TileHeaderLabel = Text(panel.Child("Header").StretchTop(180, 40), "", 48, Color::White());
  NodeBuilder progress = panel.Child("Progress").AnchorTop(260).Size(820, 110);
  overlay.TileProgressContainer = progress.GetNode();
  NodeBuilder icon = progress.Child("Icon").Anchor(AnchorPreset::Left, {55, 0}).Size(100, 100).Panel(kClock, 50);
  overlay.TileSetIcon = *icon.Get<Engine::Image>();
  NodeBuilder track = progress.Child("Track").Stretch(130, 30, 0, 30).Panel(kTrack, 25);
  NodeBuilder fill = track.Child("Fill").Stretch(5, 5, 5, 5).Image(TemplatePalette::Green);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0).Touchable(false);
  overlay.TileCurrencyProgressBar = *fill.Get<Engine::Image>();
  overlay.TileCurrencyProgressLabel = Text(track.Child("Text").Stretch(), "0/0", 36, Color::White());
  for (int k = 0; k < 3; ++k) {
    // Gives -300, 0 and 300. Tiles 270 wide leave gaps of 30 and reach 435 to either side, inside
    // the panel's half width of 480.
    const float x = static_cast<float>(k - 1) * 300;
    overlay.TileViews.emplace_back(
        TileView(panel.Child("Tile" + std::to_string(k)).Anchor(AnchorPreset::Center, {x, 20}).Size(270, 320)));
  }
  WideButton(panel.Child("Continue").AnchorBottom(70).Size(520, 140), "ranking_challenge_continue",
             TemplatePalette::Green)
      .onClick.Bind(overlay, &TurnProgressChestOverlay::OnTileContinueClicked);
  // Stays off until the sequence reaches the panel; an opening that offers no tile set never
  // switches it on.
  panel.Active(false);
}

// A clock face for the countdown state of the icon.
void DrawClock(NodeBuilder box) {
  // Registered by the widget under "timer" next to the chest types, so the same switch can replace
  // the chest with a clock.
  box.Child("Face").Stretch(8, 8, 8, 8).Panel(kClock, 48, Color::White(), 5).Touchable(false);
  box.Child("Hand").Anchor(AnchorPreset::Center, {0, 12}).Size(8, 34).Panel(TemplatePalette::Ink, 4);
  box.Child("Hand2").Anchor(AnchorPreset::Center, {10, 0}).Size(30, 8).Panel(TemplatePalette::Ink, 4);
}

}  // namespace

// Builds the widget at the given offset from the parent's bottom left corner and returns its view.
// Three switches control it: the icon, the information below it, and the form of the countdown.
// They are independent, so the view has to set them consistently.
TurnProgressChestView& TurnProgressChestTemplates::AddWidget(Engine::Node& parent, Engine::Vec2 fromBottomLeft) {
  NodeBuilder root =
      NodeBuilder(parent).Child("TurnProgressChest").Anchor(AnchorPreset::BottomLeft, fromBottomLeft).Size(250, 170);
  root.Panel(kWidget, 30).Button<GameButton>();
  auto& view = root.Add<TurnProgressChestView>();
  root.Get<GameButton>()->onClick.Bind(view, &TurnProgressChestView::OnTapped);

  NodeBuilder icon = root.Child("Icon").Anchor(AnchorPreset::Top, {0, -6}).Size(100, 90);
  auto& icons = icon.Add<StateSwitch>();
  for (const ChestLook& look : kChests) {
    // Every look starts inactive, so the icon is blank until the switch is given a type.
    NodeBuilder chest = icon.Child(look.type).Stretch().Active(false);
    DrawChest(chest, look);
    icons.Objects.push_back({look.type, {chest.GetNode()}});
  }
  NodeBuilder clock = icon.Child("timer").Stretch().Active(false);
  DrawClock(clock);
  icons.Objects.push_back({"timer", {clock.GetNode()}});
  view.ChestIconSwtich = icons;

  NodeBuilder info = root.Child("Info").Stretch(14, 96, 14, 8);
  auto& containers = info.Add<StateSwitch>();
  // Active from the start while "Timer" below is not, so the tree begins in a state equal to the
  // switch's "chest" entry.
  NodeBuilder progress = info.Child("Progress").Stretch();
  view.ProgressText = {Text(progress.Child("Text").StretchTop(44), "0/0", 34, Color::White())};
  NodeBuilder track = progress.Child("Track").StretchBottom(26, 2).Panel(kTrack, 13);
  NodeBuilder fill = track.Child("Fill").Stretch(4, 4, 4, 4).Image(TemplatePalette::Green);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0).Touchable(false);
  view.ProgressSlider = *fill.Get<Engine::Image>();
  NodeBuilder timer = info.Child("Timer").Stretch().Active(false);
  LocalizedText(timer.Child("Caption").StretchTop(34), "turnprogresschest_next_chest", 24, kClock);
  // A second switch inside the timer area: the caption stays in place while the line below it
  // changes between a countdown and the "soon" text.
  NodeBuilder timerStates = timer.Child("States").StretchBottom(40);
  auto& timerSwitch = timerStates.Add<StateSwitch>();
  TextLabel& countdown = Text(timerStates.Child("timer").Stretch(), "", 32, Color::White());
  TextLabel& soon = LocalizedText(timerStates.Child("soon").Stretch(), "eventhudbutton_soon", 32, Color::White());
  // Both labels fill the same space, so one of them has to start hidden or the texts would
  // overlap.
  soon.GetNode().SetActive(false);
  // One line, shrunk where the localized units run long.
  countdown.wrap = false;
  countdown.bestFit = true;
  countdown.minSize = 16;
  countdown.maxSize = 32;
  timerSwitch.Objects = {{"timer", {countdown.GetNode()}}, {"soon", {soon.GetNode()}}};
  view.TimerSwitch = timerSwitch;
  view.TimerText = countdown;
  containers.Objects = {{"chest", {progress.GetNode()}}, {"timer", {timer.GetNode()}}};
  view.TimerContainerSwitch = containers;

  root.Active(false);
  return view;
}

// Builds the overlay under `parent` and returns it hidden. The tree has three parts under the
// root: the event header, the chest container with everything that is animated, and the tile-set
// panel.
TurnProgressChestOverlay& TurnProgressChestTemplates::AddOverlay(Engine::Node& parent) {
  NodeBuilder root = NodeBuilder(parent).Child("TurnProgressChestOverlay").Stretch();
  // The underlay covers the parent and takes touches, so taps beside the chest do not reach the
  // screen beneath.
  root.Image(TemplatePalette::Underlay).Touchable(true);
  auto& overlay = root.Add<TurnProgressChestOverlay>();
  // Placed outside the chest container, so the container's canvas group and animator do not affect
  // it. The other header label sits inside and fades with the chest.
  NodeBuilder header = root.Child("EventHeader").StretchTop(140, 120);
  overlay.EventHeader = header.GetNode();
  LocalizedText(header, "turnprogresschest_unlocked", 72, Color::White());

  NodeBuilder chestContainer = root.Child("ChestContainer").Stretch().Group();
  overlay.ChestContainer = chestContainer.GetNode();
  overlay.ChestContainerCG = *chestContainer.Get<Engine::CanvasGroup>();
  overlay.HeaderLabel = Text(chestContainer.Child("Header").StretchTop(140, 270), "", 46, Color::White());
  NodeBuilder chest = chestContainer.Child("Chest").Anchor(AnchorPreset::Center, {0, 330}).Size(380, 300);
  // An invisible image gives the button a touch area of the whole 380 by 300 box, whichever look
  // is drawn in it.
  chest.Image(Color::Clear()).Button<GameButton>();
  chest.Get<GameButton>()->onClick.Bind(overlay, &TurnProgressChestOverlay::OnTapToOpen);
  auto& chests = chest.Add<StateSwitch>();
  const auto addLook = [&](const ChestLook& look) {
    // The looks are children of "Chest", so the scale tracks move whichever one is showing without
    // naming it.
    NodeBuilder box = chest.Child(look.type).Stretch().Active(false);
    DrawChest(box, look);
    chests.Objects.push_back({look.type, {box.GetNode()}});
  };
  for (const ChestLook& look : kChests) addLook(look);
  // Registered in the overlay alone. It gives ShowChest a look to fall back on when the switch has
  // no entry for the requested type.
  addLook(kPlainChest);
  overlay.ChestSwitch = chests;
  LocalizedText(chest.Child("TapHint").StretchBottom(60, -80), "leaguerewardsdialog_tap_to_open", 44, Color::White());

  NodeBuilder rewards = chestContainer.Child("Rewards").Anchor(AnchorPreset::Center, {0, -40}).Size(960, 280);
  overlay.RewardLayoutContainer = rewards.GetNode();
  // Listed from left to right. Grants are shown in this order, and the length of the list is the
  // limit: with three items a fourth drawable grant is not shown.
  overlay.RewardItems = {RewardItem(rewards, "Item0", -320), RewardItem(rewards, "Item1", 0),
                         RewardItem(rewards, "Item2", 320)};
  BuildTileParts(chestContainer, overlay);

  auto& animator = chestContainer.Add<Engine::Animator>();
  // The clip takes its length from the same field the sequence waits on, so the wait and the
  // animation end together. The value is read once, here; changing the field on a built overlay
  // alters the wait but not the clip.
  animator.controller = ChestAnimations(overlay.ChestOpenRevealAnimSeconds);
  // Left disabled so that no clip plays on the freshly built tree; it has to be enabled before its
  // triggers can have an effect.
  animator.SetEnabled(false);
  overlay.ChestAnimator = animator;

  // Shares its place and size with the collect button below. Both start hidden, and at most one
  // should be active at a time, since they lead to different handlers.
  NodeBuilder tapToContinue =
      chestContainer.Child("TapToContinue").AnchorBottom(120).Size(560, TemplateParts::kFingerSide).Active(false);
  overlay.TapToContinueButton = tapToContinue.GetNode();
  WideButton(tapToContinue, "turnprogresschest_tap_to_continue", TemplatePalette::Grey)
      .onClick.Bind(overlay, &TurnProgressChestOverlay::OnTapToContinueTileParts);
  NodeBuilder collect =
      chestContainer.Child("Collect").AnchorBottom(120).Size(560, TemplateParts::kFingerSide).Active(false);
  overlay.ChestContinueButton = collect.GetNode();
  WideButton(collect, "turnprogresschest_collect", TemplatePalette::Green)
      .onClick.Bind(overlay, &TurnProgressChestOverlay::OnCollectClicked);

  BuildTilePanel(root, overlay);
  // Hidden last, once all refs are bound. The sequence switches the root on when it starts and off
  // again when it ends.
  root.Active(false);
  return overlay;
}

}  // namespace Vevidu::Game
