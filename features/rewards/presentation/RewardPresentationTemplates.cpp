/*
 * Builds the node trees of four reward dialogs in code and registers each builder under its
 * dialog's asset name. A builder is handed the root node, adds the dialog component to it, creates
 * the children and stores references to them in the dialog's fields, which is how the dialog's own
 * code reaches its labels, buttons and containers. Button clicks are bound to methods of that same
 * component. State names, node names and localization keys are plain strings here, so whatever
 * looks them up has to use the same spelling.
 */
#include "features/rewards/presentation/RewardPresentationTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Curve.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/presentation/ChestHelpDialog.h"
#include "features/rewards/presentation/ChestOpenedDialog.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/rewards/presentation/SingleTimeGrantDialog.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/RewardItemTemplates.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/TurnProgressChestTemplates.h"
#include "match/screen/TurnProgressChestView.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideCaptionButton;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kNight(0.12F, 0.16F, 0.26F, 0.96F);
const Color kGold(1.0F, 0.84F, 0.35F);
const Color kVideo(0.55F, 0.35F, 0.85F);
const Color kWoodBody(0.60F, 0.38F, 0.20F);
const Color kWoodBand(0.42F, 0.25F, 0.12F);
const Color kSilverBody(0.74F, 0.77F, 0.82F);
const Color kSilverBand(0.52F, 0.55F, 0.62F);
const Color kGoldBody(0.96F, 0.76F, 0.22F);
const Color kGoldBand(0.80F, 0.55F, 0.10F);

// A chest: body, lid and clasp inside `box`; the lid is a child of its own so an animation can lift it.
void DrawChest(NodeBuilder box, Color body, Color band) {
  // The body starts 70 below the top while the lid covers 2 to 82, so the two overlap by 12 and no
  // gap shows while the chest is closed. These insets are fixed numbers and do not scale with the
  // box: a box 300 high gets a body of 226, one 120 high a body of 46.
  box.Child("Body").Stretch(6, 70, 6, 4).Panel(body, 18, band, 6).Touchable(false);
  // OpeningAnimation finds this node by the name "Lid" and starts from the offset of 2 set here,
  // so a change to either has to be made there as well.
  box.Child("Lid").StretchTop(80, 2).Panel(band, 22).Touchable(false);
  box.Child("Clasp").Anchor(AnchorPreset::Center, {0, 0}).Size(40, 50).Panel(Color(0.98F, 0.92F, 0.60F), 8);
}

// ---- Chest overlay -------------------------------------------------------

void BuildChestOverlay(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<ChestOverlayDialog>();
  // The overlay is built on the same root and before the "Buttons" child, which places the doubled
  // claim after the overlay's parts in the tree.
  TurnProgressChestOverlay& overlay = TurnProgressChestTemplates::AddOverlay(root.GetNode());
  dialog.ChestOverlay = overlay;
  // Above the overlay's own buttons: the doubled claim sits over its collect button.
  NodeBuilder buttons = root.Child("Buttons").StretchBottom(200, 300);
  auto& states = buttons.Add<StateSwitch>();
  // Starts inactive to match the "default" state below, so the button does not show before a state
  // has been chosen.
  NodeBuilder claimX2 =
      buttons.Child("ClaimX2").Anchor(AnchorPreset::Center).Size(560, TemplateParts::kFingerSide).Active(false);
  WideCaptionButton(claimX2, "ranking_challenge_claim_x2", kVideo)
      .onClick.Bind(dialog, &ChestOverlayDialog::OnClaimX2Clicked);
  claimX2.Child("VideoBadge").Anchor(AnchorPreset::Left, {60, 0}).Size(70, 52).Panel(Color::White(), 12);
  // "default" lists no objects and "claim_2x" lists the button, so the state's name alone decides
  // whether the doubled claim is offered.
  states.Objects = {{"default", {}}, {"claim_2x", {claimX2.GetNode()}}};
  dialog.ButtonsStateSwitch = states;
}

// ---- Chest opened --------------------------------------------------------

using Clip = Engine::AnimationClip;
using Property = Engine::AnimationClip::Property;

// The chest bounces and its lid lifts off as soon as the animator is enabled.
std::shared_ptr<const Engine::AnimatorController> OpeningAnimation() {
  auto open = std::make_shared<Clip>();
  open->name = "Open";
  open->length = 0.6F;
  // Holding the last frame keeps the lid up once the 0.6 seconds are over.
  open->wrap = Clip::Wrap::Hold;
  // Each key is a time, a value and two tangents; zero tangents ease the motion in and out at
  // every key. The height goes from 1 to 0.85 at 0.2 s, to 1.1 at 0.4 s and back to 1 at 0.6 s, so
  // the pose that is held is not distorted.
  const Engine::Curve squash =
      Engine::Curve::FromKeys({{0, 1, 0, 0}, {0.2F, 0.85F, 0, 0}, {0.4F, 1.1F, 0, 0}, {0.6F, 1, 0, 0}});
  // The empty path means the node that carries the animator, here the whole chest; "Lid" in the
  // next tracks is a child of that node.
  open->AddTrack("", Property::ScaleY, squash);
  // The first key, -2, equals the lid's resting offset from DrawChest, so the lid does not jump
  // when the clip starts. It waits until 0.3 s, then rises by 32 to 30 while the chest stretches.
  open->AddTrack("Lid", Property::AnchorY,
                 Engine::Curve::FromKeys({{0, -2, 0, 0}, {0.3F, -2, 0, 0}, {0.6F, 30, 0, 0}}));
  // Uses the same key times as the lift, so the lid tilts by 12 degrees only while it rises.
  open->AddTrack("Lid", Property::RotZ, Engine::Curve::FromKeys({{0, 0, 0, 0}, {0.3F, 0, 0, 0}, {0.6F, 12, 0, 0}}));
  auto controller = std::make_shared<Engine::AnimatorController>();
  // The state is found by name, so defaultState below has to repeat "Open" exactly.
  controller->states = {{"Open", open, 1}};
  controller->defaultState = "Open";
  return controller;
}

// Adds a centred strip at height y whose children are laid out side by side. With the 280 wide
// reward items, three take 3 * 280 + 2 * 30 = 900 of the 960; a fourth would need 1210 and run
// past the strip.
NodeBuilder Row(NodeBuilder& parent, const char* name, float y) {
  NodeBuilder row = parent.Child(name).Anchor(AnchorPreset::Center, {0, y}).Size(960, 300);
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 30;
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  return row;
}

void BuildChestOpened(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<ChestOpenedDialog>();
  // Touchable across the whole screen, so taps that miss the buttons land here and not on what
  // lies behind the dialog.
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  LocalizedText(root.Child("Title").StretchTop(140, 90), "chestopeneddialog_title", 84, kGold);

  NodeBuilder chest = root.Child("Chest").Anchor(AnchorPreset::Center, {0, 480}).Size(380, 300);
  DrawChest(chest, kGoldBody, kGoldBand);
  auto& animator = chest.Add<Engine::Animator>();
  animator.controller = OpeningAnimation();
  // Enabling the animator is what starts the clip, so it stays off while the tree is built and the
  // dialog can start it through chestAnimator.
  animator.SetEnabled(false);
  dialog.chestAnimator = animator;
  // Draws nothing; it only marks a position at the chest's centre for the dialog to read. As a
  // child of the chest it follows the chest if that is moved.
  dialog.rewardItemAnimFrom = chest.Child("AnimFrom").Anchor(AnchorPreset::Center).Size(10, 10).GetNode();

  // The rows are 300 high and centred on 60 and -280, so they cover -90 to 210 and -430 to -130
  // with 40 between them. The chest's lower edge is at 330, which leaves 120 above the first row.
  dialog.rewardItemContainer = Row(root, "Row1", 60).GetNode();
  dialog.rewardItemContainer2 = Row(root, "Row2", -280).GetNode();
  // Outside the rows, so only the copies are laid out.
  NodeBuilder templates = root.Child("Templates").Anchor(AnchorPreset::Center).Size(280, 300);
  NodeBuilder item = templates.Child("RewardItem").Anchor(AnchorPreset::Center).Size(280, 300).Group(0, false, false);
  dialog.rewardItemTemplate = BuildChestOpenedRewardItem(item, {.width = 280, .height = 300, .header = true});

  // The group starts at alpha 0 and holds both button layouts, so one value on CloseContainer
  // fades in whichever layout is active.
  NodeBuilder close = root.Child("CloseContainer").StretchBottom(340, 100).Group(0);
  // Get returns a pointer that is dereferenced unchecked; this relies on the Group call above
  // having added the component.
  dialog.CloseContainer = *close.Get<Engine::CanvasGroup>();
  auto& layouts = close.Add<StateSwitch>();
  NodeBuilder normal = close.Child("Normal").Stretch();
  WideCaptionButton(normal.Child("Close").Anchor(AnchorPreset::Center).Size(560, TemplateParts::kFingerSide),
                    "ranking_challenge_continue", TemplatePalette::Green)
      .onClick.Bind(dialog, &ChestOpenedDialog::OnCloseClicked);
  // Inactive at first, so the tree starts out in the "normal" state. Its Close button runs the
  // same handler as the one in the normal layout, so declining the video closes the dialog in the
  // same way.
  NodeBuilder w2e = close.Child("W2E").Stretch().Active(false);
  WideCaptionButton(w2e.Child("WatchAgain").Anchor(AnchorPreset::Top, {0, -10}).Size(620, TemplateParts::kFingerSide),
                    "chestopeneddialog_watch_again", kVideo)
      .onClick.Bind(dialog, &ChestOpenedDialog::OnW2EClicked);
  WideCaptionButton(w2e.Child("Close").Anchor(AnchorPreset::Bottom, {0, 10}).Size(440, TemplateParts::kFingerSide),
                    "rate_app_cancel_button", TemplatePalette::Grey)
      .onClick.Bind(dialog, &ChestOpenedDialog::OnCloseClicked);
  layouts.Objects = {{"normal", {normal.GetNode()}}, {"w2e", {w2e.GetNode()}}};
  dialog.ButtonLayouts = layouts;
}

// ---- Chest help ----------------------------------------------------------

struct TierLook {
  // Names the row's node in the tree; the text the player reads comes from captionKey.
  const char* name;
  const char* captionKey;
  Color body;
  Color band;
};
// The order matters twice: it is the order of the rows from top to bottom and the order in which
// the dialog's ChestLabels are filled, with wood at index 0.
const TierLook kTiers[] = {{"Wood", "chesthelpdialog_wood", kWoodBody, kWoodBand},
                           {"Silver", "chesthelpdialog_silver", kSilverBody, kSilverBand},
                           {"Gold", "chesthelpdialog_gold", kGoldBody, kGoldBand}};

void BuildChestHelp(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<ChestHelpDialog>();
  NodeBuilder panel = DialogPanel(root, 960, 1300, {.radius = 48});
  LocalizedText(panel.Child("Title").StretchTop(120, 40), "chesthelpdialog_title", 72, TemplatePalette::Ink);
  NodeBuilder intro = panel.Child("Intro").StretchTop(140, 170);
  TextLabel& introText = LocalizedText(intro, "chesthelpdialog_intro", 40, TemplatePalette::Ink);
  introText.wrap = true;
  NodeBuilder widget = panel.Child("ChestWidget").AnchorTop(330).Size(250, 170);
  dialog.ChestView = TurnProgressChestTemplates::AddWidget(widget.GetNode(), {0, 0});
  for (std::size_t i = 0; i < std::size(kTiers); ++i) {
    const TierLook& tier = kTiers[i];
    // Gives tops of 560, 750 and 940. Each row is 170 high, so 20 stays free between rows and the
    // last one ends at 1110 of the panel's 1300. A fourth row would start at 1130 and run into the
    // Close button.
    const float top = 560 + static_cast<float>(i) * 190;
    NodeBuilder row = panel.Child(tier.name).AnchorTop(top).Size(860, 170).Panel(Color(1, 1, 1, 0.7F), 30);
    DrawChest(row.Child("Chest").Anchor(AnchorPreset::Left, {100, 0}).Size(150, 120), tier.body, tier.band);
    LocalizedText(row.Child("Caption").Stretch(220, 20, 20, 90), tier.captionKey, 40, TemplatePalette::Ink);
    // Within the 170 high row the caption takes 20 to 80 and this label 80 to 150. The dash stands
    // there until the dialog sets a text.
    dialog.ChestLabels.emplace_back(Text(row.Child("Turns").Stretch(220, 80, 20, 20), "-", 44, TemplatePalette::Ink));
  }
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(480, TemplateParts::kFingerSide), "skip_it_intro_ok",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// ---- Single-time grant ---------------------------------------------------

void BuildSingleTimeGrant(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<SingleTimeGrantDialog>();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  // Low enough to clear a tall phone's camera cut-out (32 dp).
  NodeBuilder coins = root.Child("CoinHUD").Anchor(AnchorPreset::TopRight, {-40, -110}).Size(380, 96).Panel(kNight, 48);
  coins.Child("Icon").Anchor(AnchorPreset::Left).Size(96, 96).Panel(kGoldBody, 48, kGoldBand, 6);
  dialog.CoinHUDLabel = Text(coins.Child("Amount").Stretch(110, 0, 30, 0), "0", 48, Color::White());

  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(900, 1100).Panel(TemplatePalette::Panel, 48);
  dialog.HeaderText = Text(panel.Child("Header").StretchTop(150, 50), "", 68, TemplatePalette::Ink);
  // A corner radius of half the size turns the square into a disc. Panel supplies the Image that
  // IconHolder refers to, so the reward's icon is later set on this same node.
  NodeBuilder icon = panel.Child("Icon").AnchorTop(240).Size(300, 300).Panel(Color(0.35F, 0.75F, 0.95F), 150);
  dialog.IconHolder = *icon.Get<Engine::Image>();
  NodeBuilder quantity = panel.Child("Quantity").AnchorTop(570).Size(600, 110);
  dialog.QuantityLabel = *quantity.Label<AnimatedTextLabel>("", 80, TemplatePalette::Ink).Get<AnimatedTextLabel>();
  // Leaves 1100 - 700 - 230 = 170 of height, starting 20 below the quantity, which ends at 680.
  // Wrapping is needed because the text is a whole sentence.
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 700, 60, 230), "", 42, TemplatePalette::Ink);
  body.wrap = true;
  dialog.BodyText = body;
  // The cast makes the object match the type of the member pointer. Close is virtual, so the click
  // still runs SingleTimeGrantDialog::Close, and that is where the reward is claimed.
  WideCaptionButton(panel.Child("Collect").AnchorBottom(60).Size(520, TemplateParts::kFingerSide),
                    "turnprogresschest_collect", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

// The keys are the dialogs' own Asset constants. SingleTimeGrantDialogParams, for one, sends the
// same constant as its AssetName, so registration and request share one definition. Call this
// before a dialog is opened.
void InstallRewardPresentation() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(ChestOverlayDialogParameters::Asset, BuildChestOverlay);
  registry.Register(ChestOpenedDialog::Asset, BuildChestOpened);
  registry.Register(ChestHelpDialogParameters::Asset, BuildChestHelp);
  registry.Register(SingleTimeGrantDialogParams::Asset, BuildSingleTimeGrant);
  ChestHelpDialog::Install();
}

}  // namespace Vevidu::Game
