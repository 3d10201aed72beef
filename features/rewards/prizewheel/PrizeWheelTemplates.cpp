/*
 * Draws the prize wheel dialogs and their wedge as node trees in code and registers a builder for
 * each under its asset name. The dialog builders go through WheelDialog, which adds the dialog
 * component, its frame and the wheel widget; they then hang their own buttons on the panel it
 * hands back. Along the way they store the nodes and labels the dialog works with in its fields,
 * so a dropped assignment leaves the dialog without that part of its view. The disc gets no wedges
 * here, since those come from a template of their own.
 */
#include "features/rewards/prizewheel/PrizeWheelTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/prizewheel/GameFinishedPrizeWheelDialog.h"
#include "features/rewards/prizewheel/IapPrizeWheelDialog.h"
#include "features/rewards/prizewheel/InfinitePrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheelItemUI.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::Button;
using TemplateParts::DialogPanel;
using TemplateParts::Localize;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

// Besides the rims, this gold colours the wedge border and the gold chest, so a change here shows
// in all of them.
const Color kGold = Color::FromBytes(246, 190, 60);
const Color kDeepBlue = Color::FromBytes(40, 70, 150);
const Color kPurple = Color::FromBytes(110, 60, 170);
const Color kWedge = Color::FromBytes(255, 250, 238);
const Color kHighlight = Color::FromBytes(255, 226, 90);

// How one dialog's wheel looks: its colours and the widget's settings. No
// wheel moves its jackpot first: the swap reorders only the view's positions,
// not the spin command's, so the wedge landed on would not be the prize the
// command chose.
struct WheelLook {
  Color disc;
  Color rim;
  bool makeJackpotFirst = false;
  // Copied to the widget's SkipAutoGrant. When true, the wheel reports the prize it landed on but
  // does not grant it, and the dialog has to; the game-finished and infinite wheels choose this.
  bool skipAutoGrant = false;
};

// A wide button with a localized caption.
GameButton& CaptionButton(NodeBuilder parent, const char* name, Engine::Vec2 offset, Color fill, const char* key) {
  // The offset is measured from the bottom centre of the parent, so the same values land elsewhere
  // when the parent is a row instead of the panel.
  NodeBuilder button =
      parent.Child(name).Anchor(AnchorPreset::Bottom, {offset.x, offset.y}).Size(420, 130).Panel(fill, 36);
  TemplateParts::FingerTouchArea(button);
  Localize(button.Child("Caption").Stretch(10, 0, 10, 0).Label<TextLabel>("", 48, Color::White()), key);
  return Button(button);
}

// The panel, title and close button every wheel dialog shares.
NodeBuilder Frame(NodeBuilder& root, BaseDialog& dialog, Color accent, const char* titleKey) {
  NodeBuilder panel = DialogPanel(root, 1000, 1560, {.radius = 44, .outline = accent, .outlineWidth = 8});
  Localize(panel.Child("Title").StretchTop(120, 30).Label<TextLabel>("", 64, Palette::Ink), titleKey);
  NodeBuilder close =
      panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-24, -24}).Size(100, 100).Panel(Palette::Red, 50);
  close.Child("X").Stretch().Label<TextLabel>("X", 52, Color::White());
  TemplateParts::FingerTouchArea(close);
  // Bound through the base class, so one frame serves dialogs of different types.
  Button(close).onClick.Bind(dialog, &BaseDialog::Close);
  return panel;
}

// The disc with its wedges, the pointer above it and the hub; the wedges are
// placed at run time by the widget.
PrizeWheel& Wheel(NodeBuilder& panel, const WheelLook& look) {
  NodeBuilder area = panel.Child("Wheel").Anchor(AnchorPreset::Top, {0, -170}).Size(860, 860);
  auto& wheel = area.Add<PrizeWheel>();
  // Added before the disc, so that the disc covers all but its edge. It overhangs the 860 square
  // by 16 on each side, 892 in all, and the corner radius of 446 is half of that, which makes it a
  // circle. The disc's 430 and the hub's 75 are halves in the same way, so size and radius must
  // change together.
  NodeBuilder rim = area.Child("Rim").Stretch(-16, -16, -16, -16).Panel(look.rim, 446);
  (void)rim;
  NodeBuilder disc = area.Child("Disc").Stretch().Panel(look.disc, 430);
  // The widget turns this node to spin. The rim, hub and arrow are its siblings rather than its
  // children, so they stay still while the wedges go round.
  wheel.wedgeContainer = disc.GetNode();
  area.Child("Hub").Anchor(AnchorPreset::Center).Size(150, 150).Panel(look.rim, 75, Color::White(), 6);
  // The pivot is the middle of the top edge, so a wobble swings the tip from side to side like a
  // pendulum.
  NodeBuilder arrow = area.Child("Arrow").Anchor(AnchorPreset::Top, {0, 40}).Size(90, 90).Pivot(0.5F, 1.0F);
  // A square turned by 45 degrees, so that one corner points down at the disc. The turn sits on
  // this child and not on the arrow itself, whose own angle therefore rests at 0, the value the
  // wobble returns to. The diagonal of 64 is about 90, which fills the arrow's box.
  arrow.Child("Point")
      .Anchor(AnchorPreset::Center)
      .Size(64, 64)
      .Rotation({0, 0, 45})
      .Panel(Palette::Red, 8, Color::White(), 4);
  wheel.arrow = arrow.GetNode();
  NodeBuilder debug = area.Child("DebugLabel").Anchor(AnchorPreset::Bottom, {0, -70}).Size(860, 120);
  wheel.debugLabel = debug.Label<TextLabel>("", 24, Palette::Grey).Get<TextLabel>();
  wheel.itemDistFromCenter = 0.7F;
  wheel.spinDuration = 4.0F;
  // Full turns on top of the angle that brings the winner under the pointer: 5 turns add 1800
  // degrees. Keep it whole, since a fraction would stop the disc away from its winner.
  wheel.spinRotations = 5.0F;
  wheel.makeJackpotFirst = look.makeJackpotFirst;
  wheel.SkipAutoGrant = look.skipAutoGrant;
  return wheel;
}

// The ring around the wedge under the pointer, and its dots, shown when a prize is won.
void Highlight(NodeBuilder& panel, Engine::Ref<Engine::CanvasGroup>& group, Engine::Ref<Engine::Node>& dots) {
  // Hung on the panel rather than the disc, so it stays under the pointer while the disc turns.
  // Its group starts at 0, which keeps the ring unseen until the dialog raises it. Both results go
  // out through references straight into the dialog's fields.
  NodeBuilder ring = panel.Child("ItemHighlight").Anchor(AnchorPreset::Top, {0, -200}).Size(230, 230).Group(0);
  ring.Child("Ring").Stretch().Panel(Color::Clear(), 40, kHighlight, 10);
  group = *ring.Get<Engine::CanvasGroup>();
  NodeBuilder dotRow = panel.Child("ItemHighlightDots").Anchor(AnchorPreset::Top, {0, -150}).Size(360, 30);
  // The dots sit at 20, 90, 160, 230 and 300 from the left of a row 360 wide, so more dots or a
  // wider step need a wider row.
  for (int i = 0; i < 5; ++i) {
    dotRow.Child("Dot" + std::to_string(i))
        .Anchor(AnchorPreset::Left, {20.0F + i * 70.0F, 0})
        .Size(24, 24)
        .Panel(kHighlight, 12);
  }
  dots = dotRow.GetNode();
}

// The dialog component is added first because the frame's close button binds to it. The new panel
// is returned through the parameter, replacing whatever the caller passed, and the wheel's
// reference goes into the dialog.
template <class TDialog>
TDialog& WheelDialog(NodeBuilder& root, NodeBuilder& panel, Color accent, const char* titleKey, const WheelLook& look) {
  auto& dialog = root.Add<TDialog>();
  panel = Frame(root, dialog, accent, titleKey);
  dialog.prizeWheel = Wheel(panel, look);
  return dialog;
}

// Takes the base dialog type, so the rewarded and IAP wheels share it; it fills the two fields
// that hold the hint and the test button.
void SkipItsHint(NodeBuilder& panel, PrizeWheelDialog& dialog) {
  NodeBuilder hint = panel.Child("SkipItsContent").Anchor(AnchorPreset::Bottom, {0, 40}).Size(900, 60);
  Localize(hint.Label<TextLabel>("", 32, Palette::Grey), "prize_wheel_skip_its_hint");
  dialog.skipItsContent = hint.GetNode();
  NodeBuilder test =
      panel.Child("TestSpinButton").Anchor(AnchorPreset::BottomLeft, {30, 30}).Size(120, 60).Panel(Palette::Grey, 20);
  Button(test).onClick.Bind(dialog, &PrizeWheelDialog::SpinWheelTest);
  dialog.testSpinButton = test.GetNode();
}

void BuildRewardedWheel(NodeBuilder& root, Color accent, const char* titleKey, const WheelLook& look) {
  // Only a starting value: WheelDialog overwrites it with the framed panel, on which the rest is
  // built.
  NodeBuilder panel = root;
  auto& dialog = WheelDialog<PrizeWheelDialog>(root, panel, accent, titleKey, look);
  CaptionButton(panel, "SpinButton", {0, 130}, Palette::Green, "prize_wheel_spin_video")
      .onClick.Bind(dialog, &PrizeWheelDialog::SpinWheel);
  SkipItsHint(panel, dialog);
}

void BuildIapWheel(NodeBuilder& root) {
  NodeBuilder panel = root;
  auto& dialog =
      WheelDialog<IapPrizeWheelDialog>(root, panel, kPurple, "prize_wheel_iap_title", {.disc = kPurple, .rim = kGold});
  auto& states = panel.Add<StateSwitch>();
  // Not a CaptionButton, because its text is a price set at run time: the label has to be kept in
  // the dialog's list instead of being localized from a key.
  NodeBuilder buy =
      panel.Child("BuyButton").Anchor(AnchorPreset::Bottom, {0, 130}).Size(420, 130).Panel(Palette::Green, 36);
  TemplateParts::FingerTouchArea(buy);
  dialog.priceLabel.emplace_back(
      *buy.Child("Price").Stretch(10, 0, 10, 0).Label<TextLabel>("", 52, Color::White()).Get<TextLabel>());
  Button(buy).onClick.Bind(dialog, &IapPrizeWheelDialog::SpinThisWheel);
  // Takes the same spot as the buy button, and the switch below puts the two in different states,
  // so one replaces the other.
  NodeBuilder spinning = panel.Child("Spinning").Anchor(AnchorPreset::Bottom, {0, 130}).Size(600, 130);
  Localize(spinning.Label<TextLabel>("", 48, Palette::Ink), "prize_wheel_spinning");
  states.Objects = {{"spin", {buy.GetNode()}}, {"spinning", {spinning.GetNode()}}};
  dialog.stateSwitch = states;
  SkipItsHint(panel, dialog);
}

void BuildGameFinishedWheel(NodeBuilder& root) {
  NodeBuilder panel = root;
  auto& dialog = WheelDialog<GameFinishedPrizeWheelDialog>(
      root, panel, kGold, "prize_wheel_game_finished_title",
      {.disc = kDeepBlue, .rim = kGold, .makeJackpotFirst = false, .skipAutoGrant = true});
  Highlight(panel, dialog.itemHighlight, dialog.itemHighlightDots);
  GameButton& spin = CaptionButton(panel, "SpinButton", {0, 130}, Palette::Green, "prize_wheel_spin_video");
  spin.onClick.Bind(dialog, &GameFinishedPrizeWheelDialog::OnRvSpinClicked);
  // Kept in a field, unlike the rewarded wheel's spin button, so that the dialog can reach it
  // after the build.
  dialog.spinButton = spin;
}

void BuildInfiniteWheel(NodeBuilder& root) {
  NodeBuilder panel = root;
  auto& dialog = WheelDialog<InfinitePrizeWheelDialog>(
      root, panel, kDeepBlue, "prize_wheel_infinite_title",
      {.disc = kDeepBlue, .rim = kGold, .makeJackpotFirst = false, .skipAutoGrant = true});
  Highlight(panel, dialog.itemHighlight, dialog.itemHighlightDots);
  auto& states = panel.Add<StateSwitch>();
  states.setOnlyActive = false;
  // The first spin is free; later ones cost an ad or coins, as does the claim.
  NodeBuilder spinRow = panel.Child("SpinRow").StretchBottom(180, 200);
  CaptionButton(spinRow, "FreeSpinButton", {0, 25}, Palette::Green, "prize_wheel_spin_free")
      .onClick.Bind(dialog, &InfinitePrizeWheelDialog::OnFreeSpinClicked);
  // The height of 360 fits the buttons: they start at 205 and are 130 high, which ends at 335 and
  // leaves 25 above them.
  NodeBuilder claimRow = panel.Child("ClaimRow").StretchBottom(360, 40);
  NodeBuilder rv = claimRow.Child("RvButtons").Stretch();
  // Centres at -230 and 230 with a width of 420 leave a gap of 40 between the two buttons and span
  // 880 of the panel's 1000.
  CaptionButton(rv, "RvSpinButton", {-230, 205}, kPurple, "prize_wheel_spin_video")
      .onClick.Bind(dialog, &InfinitePrizeWheelDialog::OnRvSpinClicked);
  CaptionButton(rv, "RvClaimButton", {230, 205}, Palette::Green, "prize_wheel_claim_video")
      .onClick.Bind(dialog, &InfinitePrizeWheelDialog::OnRvClaimClicked);
  // Fills the same row as the video buttons, with its pair at the same positions. The two groups
  // are alternatives, and the dialog gets both nodes to choose between them.
  NodeBuilder coin = claimRow.Child("CoinButton").Stretch();
  CaptionButton(coin, "CoinSpinButton", {-230, 205}, kPurple, "prize_wheel_spin_coins")
      .onClick.Bind(dialog, &InfinitePrizeWheelDialog::OnCoinSpinClicked);
  CaptionButton(coin, "CoinClaimButton", {230, 205}, Palette::Green, "prize_wheel_claim_coins")
      .onClick.Bind(dialog, &InfinitePrizeWheelDialog::OnCoinClaimClicked);
  // Runs from 40 to 110 above the row's bottom, clear of the buttons that start at 205.
  NodeBuilder price = claimRow.Child("CoinContainer").Anchor(AnchorPreset::Bottom, {0, 40}).Size(900, 70);
  Localize(price.Label<TextLabel>("", 36, Palette::Ink), "prize_wheel_coin_price");
  dialog.rvButtons = rv.GetNode();
  dialog.coinButton = coin.GetNode();
  dialog.coinContainer = price.GetNode();
  // The switch knows only the two rows. Which pair shows inside the claim row is not a state here
  // but goes through the fields set above.
  states.Objects = {{"default", {spinRow.GetNode()}}, {"claim", {claimRow.GetNode()}}};
  dialog.stateSwitch = states;
}

// One wedge: a card with the prize's icon, amount, expiry time and chest picture.
void BuildWedge(NodeBuilder& root) {
  // Anchored at the disc's centre: the wheel places it by its anchored position.
  root.Anchor(AnchorPreset::Center).Size(170, 210);
  auto& view = root.Add<PrizeWheelItemUI>();
  NodeBuilder card = root.Child("Card").Stretch().Panel(kWedge, 30, kGold, 4);
  // The icon over the amount and well apart, so that they stay apart on a wedge turned across the disc too.
  NodeBuilder icon = card.Child("Icon").Anchor(AnchorPreset::Top, {0, -6}).Size(86, 86).Image(Color::Clear());
  // Measured from the bottom of the 210 high card, the icon covers 118 to 204 and the amount 42 to
  // 92, which leaves 26 between them.
  view.itemIcon = *icon.Get<Engine::Image>();
  // The chest goes under the texts: on a wedge turned across the disc its box reaches towards the amount's.
  auto& chests = card.Add<StateSwitch>();
  std::vector<StateSwitchObjects> states;
  // Each name serves twice, as the suffix of the node's name and as the key of its switch state.
  for (const auto& [name, color] : std::vector<std::pair<std::string, Color>>{
           {"wood", Color::FromBytes(150, 100, 60)}, {"silver", Color::FromBytes(180, 185, 195)}, {"gold", kGold}}) {
    // Built inactive, so a wedge whose prize names no chest shows none.
    NodeBuilder chest = card.Child("Chest_" + name)
                            .Anchor(AnchorPreset::Top, {0, -26})
                            .Size(100, 80)
                            .Panel(color, 14, Palette::Ink, 3)
                            .Active(false);
    states.push_back({name, {chest.GetNode()}});
  }
  chests.Objects = std::move(states);
  view.ChestSwitch = chests;
  view.amountText = card.Child("Amount")
                        .Anchor(AnchorPreset::Bottom, {0, 42})
                        .Size(160, 50)
                        .Label<TextLabel>("", 40, Palette::Ink)
                        .Get<TextLabel>();
  view.TimerLabel = card.Child("Timer")
                        .Anchor(AnchorPreset::Bottom, {0, 8})
                        .Size(180, 36)
                        .Label<TextLabel>("", 24, Palette::Grey)
                        .Get<TextLabel>();
  // Puts an "x" before the amount, so 50 reads "x50".
  view.includeX = true;
}

}  // namespace

void RegisterPrizeWheelTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // The lambda supplies the colours and title, because a registered builder receives nothing but
  // the root. Normal and deluxe differ in just these values.
  registry.Register(PrizeWheelDialog::NormalAsset, [](NodeBuilder& root) {
    BuildRewardedWheel(root, Palette::Green, "prize_wheel_title", {.disc = kDeepBlue, .rim = kGold});
  });
  registry.Register(PrizeWheelDialog::DeluxeAsset, [](NodeBuilder& root) {
    BuildRewardedWheel(root, kGold, "prize_wheel_deluxe_title", {.disc = kPurple, .rim = kGold});
  });
  registry.Register(PrizeWheelDialog::IapAsset, BuildIapWheel);
  registry.Register(PrizeWheelDialog::InfiniteAsset, BuildInfiniteWheel);
  registry.Register(GameFinishedPrizeWheelDialog::Asset, BuildGameFinishedWheel);
  // Content refers to the wedge by this string, so renaming it here alone would leave prizes
  // without their wedge.
  registry.Register("UI/PrizeWheel/Wedge", BuildWedge);
}

}  // namespace Vevidu::Game
