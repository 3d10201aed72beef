/*
 * Builds the node trees of the daily bonus views in code and registers the builders under the
 * asset names that ask for them. A builder adds the view component to the root first, then makes
 * the children and hands their nodes, labels and switches to that component's fields, and binds
 * taps to its methods. Looks that depend on state are made switched off and listed by name in a
 * StateSwitch, so those names are a contract with the view that picks one. Amounts, timers and
 * icons are left empty here, because they are not known when the tree is built.
 */
#include "features/rewards/dailybonus/DailyBonusTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/dailybonus/DailyBonusDialogParams.h"
#include "features/rewards/dailybonus/DailyBonusHUDButton.h"
#include "features/rewards/dailybonus/DailyBonusRandomCard.h"
#include "features/rewards/dailybonus/DailyBonusRandomCardsDialog.h"
#include "features/rewards/dailybonus/DailyBonusRvLadderDialog.h"
#include "features/rewards/dailybonus/DailyBonusRvLadderItem.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::FingerTouchArea;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kSky(0.20F, 0.36F, 0.70F);
const Color kNight(0.12F, 0.18F, 0.40F);
const Color kGold(1.0F, 0.82F, 0.30F);
// The gold of captions on the sky blue panel, light enough for 5:1 against it.
const Color kCaptionGold(1.0F, 0.90F, 0.55F);
const Color kCream(0.99F, 0.96F, 0.88F);
const Color kVideo(0.55F, 0.35F, 0.85F);
// The video purple deepened for the bar's button, whose white texts read on it at 6:1.
const Color kVideoDeep(0.45F, 0.26F, 0.75F);

// The row's width and the cards' places follow from this count: 5 steps of 186 make a row 930
// wide, which fits the 960 of the panel. A sixth card would need a smaller step or a wider panel.
constexpr int kCardCount = 5;
constexpr float kCardWidth = 150;
constexpr float kCardHeight = 230;
// A picked card is held at one and a half times its size for a moment: the steps and the row's top leave it clear
// of its neighbours' amounts and of the subtitle above.
constexpr float kCardStep = 186;
// The row is 270 high, so its middle lies at 290 + 135 = 425 from the panel's top. A card grown
// from 230 to 345 about its centre then reaches up to about 252, below the subtitle's end at 220,
// and down to about 598, above the bottom sections that start at 640.
constexpr float kCardsTop = 290;

// The feature bar's button, the size of the bar's other buttons.
void BuildButton(NodeBuilder& root, std::int32_t entityTemplateId, const char* captionKey, Color face) {
  root.Size(170, 170);
  // The component sits on the root while the tappable button sits on the icon below it, so the
  // click is bound across the two nodes.
  auto& button = root.Add<DailyBonusHUDButton>();
  button._EntityTemplateId = entityTemplateId;
  // The icon's 120 and the caption's 40 share the root's 170 of height, so neither can grow much
  // without meeting the other.
  NodeBuilder icon = root.Child("Icon").Anchor(AnchorPreset::Top, {0, -8}).Size(120, 120).Button<GameButton>();
  icon.Get<GameButton>()->onClick.Bind(button, &DailyBonusHUDButton::OnClicked);
  // Its taps over its whole cell of the bar.
  icon.Image(Color::Clear()).TouchArea(DailyBonusHUDButton::BarCellSide, DailyBonusHUDButton::BarCellSide);
  auto& states = icon.Add<StateSwitch>();
  NodeBuilder active = icon.Child("ActiveState").Stretch().Panel(face, 60, kGold, 5);
  // This look and the claimable one fill the same area and both start switched off, so neither
  // shows until the switch is given a state.
  NodeBuilder free = active.Child("Free").Stretch().Active(false);
  LocalizedText(free.Child("Text").Stretch(6, 30, 6, 30), "dailybonushudbutton_free", 34, Color::White());
  NodeBuilder claimable = active.Child("Claimable").Stretch().Active(false);
  // White on the face: the gold of its rim reads below 4.5:1 on the blue and the purple.
  Text(claimable.Child("Text").Stretch(6, 20, 6, 20), "!", 64, Color::White());
  button.ActiveState = active.GetNode();
  NodeBuilder inactive = icon.Child("InactiveState").Stretch().Panel(TemplatePalette::Grey, 60);
  button.CollectInLabel = Text(inactive.Child("CollectIn").Stretch(8, 30, 8, 30), "", 28, Color::White());
  button.InactiveState = inactive.GetNode();
  // The cooldown state lists no node, since its look is the separate InactiveState panel, which
  // lies outside the active one.
  states.Objects = {{"free", {free.GetNode()}}, {"claimable", {claimable.GetNode()}}, {"cooldown", {}}};
  button.StateSwitch = states;
  NodeBuilder badge = icon.Child("Badge").Anchor(AnchorPreset::TopRight, {-2, -2}).Size(48, 48);
  // A radius of half the side makes the badge round. It overlaps the icon's corner, so it is made
  // untouchable to leave taps there to the button. As a child of the icon and not of either state,
  // it does not depend on which of them shows.
  badge.Panel(TemplatePalette::Red, 24).Touchable(false);
  button.BadgeLabel = Text(badge.Child("Count").Stretch(4, 4, 4, 4), "0", 30, Color::White());
  LocalizedText(root.Child("Caption").StretchBottom(40), captionKey, 28, Color::White());
}

// The shared frame of both dialogs. The title takes 120 from an offset of 30, so content placed on
// the returned panel starts at 150. Callers must hang their nodes on that panel and not on the
// root, which is stretched over the whole screen area.
NodeBuilder TitledPanel(NodeBuilder& root, const char* titleKey, float height) {
  root.Stretch();
  NodeBuilder panel = DialogPanel(root, 960, height, {.fill = kSky, .radius = 48, .outline = kGold, .outlineWidth = 8});
  LocalizedText(panel.Child("Title").StretchTop(120, 30), titleKey, 68, Color::White());
  return panel;
}

// A fading panel: a canvas group that starts hidden.
Engine::CanvasGroup& FadingPanel(NodeBuilder node) {
  // The builder comes by value, yet callers go on adding children through their own copy after
  // this call, as both stand for the same node. Group has to run before the Get below, which
  // dereferences the canvas group that it attaches.
  node.Group(1, true, true).Active(false);
  return *node.Get<Engine::CanvasGroup>();
}

// Stacks the looks of one card on a single tappable node and hands them to the card's view, which
// is returned for the dialog's list.
DailyBonusRandomCard& BuildCard(NodeBuilder card, DailyBonusRandomCardsDialog& dialog) {
  auto& view = card.Add<DailyBonusRandomCard>();
  // The clear image gives the button an area to tap without drawing anything. The panels above it
  // are untouchable, so a tap on either face still lands here.
  card.Image(Color::Clear()).Button<GameButton>().Get<GameButton>()->onClick.Bind(view, &DailyBonusRandomCard::OnClick);
  // A filled panel reaching 12 past the card on every side: 174 by 254 around 150 by 230. With a
  // face over it, what remains visible is a gold rim.
  NodeBuilder selected = card.Child("SelectedState").Stretch(-12, -12, -12, -12).Panel(kGold, 30).Touchable(false);
  view.SelectedState = selected.GetNode();
  NodeBuilder hidden = card.Child("HiddenState").Stretch().Panel(kNight, 22, kGold, 5).Touchable(false);
  hidden.Child("Star").Anchor(AnchorPreset::Center).Size(70, 70).Panel(kGold, 35).Touchable(false);
  view.HiddenState = hidden.GetNode();
  NodeBuilder revealed = card.Child("RevealedState").Stretch().Panel(kCream, 22, kGold, 5).Touchable(false);
  // An empty holder for the reward's picture, lifted above the centre to leave the bottom strip to
  // the amount.
  view.IconContainer = revealed.Child("Icon").Anchor(AnchorPreset::Center, {0, 25}).Size(100, 100).GetNode();
  view.QuantityLabel = Text(revealed.Child("Quantity").StretchBottom(60, 14), "", 44, TemplatePalette::Ink);
  view.RevealedState = revealed.GetNode();
  NodeBuilder sparkle = card.Child("RevealPFX").Anchor(AnchorPreset::Top, {0, 20}).Size(60, 60);
  view.RevealPFX = sparkle.Panel(Color(1, 1, 1, 0.85F), 30).Touchable(false).GetNode();
  (void)dialog;
  return view;
}

// The dialog component is added before anything else because the cards, sections and buttons below
// are stored in it or bound to it. The three bottom sections overlap at the foot of the panel and
// start hidden, so the dialog has to show one at a time.
void BuildRandomCards(NodeBuilder& root) {
  auto& dialog = root.Add<DailyBonusRandomCardsDialog>();
  NodeBuilder panel = TitledPanel(root, "daily_bonus_cooldown_header", 1000);
  NodeBuilder subtitle = panel.Child("Subtitle").AnchorTop(150).Size(860, 70);
  LocalizedText(subtitle, "dailybonusrandomcardsdialog_subtitle", 48, kCaptionGold);
  dialog.Subtitle = subtitle.GetNode();
  NodeBuilder row = panel.Child("Cards").AnchorTop(kCardsTop).Size(kCardStep * kCardCount, kCardHeight + 40);
  for (int i = 0; i < kCardCount; ++i) {
    // Centres the row on zero: with five cards the offsets run -372, -186, 0, 186, 372. Dividing
    // by 2.0F keeps the half step, so an even count would be centred too; four cards would start
    // at -1.5 steps, which is -279.
    const float x = (static_cast<float>(i) - (kCardCount - 1) / 2.0F) * kCardStep;
    NodeBuilder card = row.Child("Card" + std::to_string(i)).Anchor(AnchorPreset::Center, {x, 0});
    card.Size(kCardWidth, kCardHeight);
    // Cards are added from left to right, so a card's index in the list is also its place in the
    // row.
    dialog.Cards.emplace_back(BuildCard(card, dialog));
  }
  // Lies at the centre of the row and so, with an odd count, exactly on the middle card.
  dialog.ShufflePoint = row.Child("ShufflePoint").Anchor(AnchorPreset::Center).Size(10, 10).GetNode();

  NodeBuilder subscriber = panel.Child("BottomSectionSubscriber").AnchorBottom(60).Size(860, 300);
  dialog.BottomSectionSubscriber = FadingPanel(subscriber);
  LocalizedText(subscriber.Child("Text").StretchTop(90), "dailybonusrandomcardsdialog_subscriber", 44, Color::White());
  WideCaptionButton(subscriber.Child("PlayAgain").AnchorBottom(20).Size(520, TemplateParts::kFingerSide),
                    "ranking_challenge_play_again", TemplatePalette::Green)
      .onClick.Bind(dialog, &DailyBonusRandomCardsDialog::OnPlayAgainSubscriberClicked);

  // Same place and layout as the subscriber section; what differs is the text, the button's colour
  // and the handler, which here is the one for adverts.
  NodeBuilder nonSubscriber = panel.Child("BottomSectionNonSubscriber").AnchorBottom(60).Size(860, 300);
  dialog.BottomSectionNonSubscriber = FadingPanel(nonSubscriber);
  LocalizedText(nonSubscriber.Child("Text").StretchTop(90), "dailybonusrandomcardsdialog_nonsubscriber", 44,
                Color::White());
  WideCaptionButton(nonSubscriber.Child("PlayAgain").AnchorBottom(20).Size(520, TemplateParts::kFingerSide),
                    "ranking_challenge_play_again", kVideo)
      .onClick.Bind(dialog, &DailyBonusRandomCardsDialog::OnPlayAgainAdsClicked);

  NodeBuilder over = panel.Child("BottomSectionOver").AnchorBottom(90).Size(860, 200);
  dialog.BottomSectionOver = FadingPanel(over);
  LocalizedText(over.Child("Text").Stretch(), "dailybonusrandomcardsdialog_over", 46, Color::White());

  NodeBuilder close = panel.Child("CloseButton").Anchor(AnchorPreset::TopRight, {-30, -30}).Size(100, 100);
  // The close button starts hidden like the sections, so the dialog decides when it can be left
  // this way. The group is on the outer node and the button on a child, which lets the fade cover
  // the whole button.
  dialog.CloseButton = FadingPanel(close);
  NodeBuilder cross = close.Child("Button").Stretch();
  WideButton(cross, "X", TemplatePalette::Red).onClick.Bind(dialog, &DailyBonusRandomCardsDialog::OnCloseClicked);
  FingerTouchArea(cross);
}

// A reward of the ladder: its icon and amount and one look per state.
DailyBonusRvLadderItem& BuildLadderItem(NodeBuilder item, bool free) {
  // One builder serves two kinds of item. The free reward switches between active and cooldown; a
  // ladder step switches between current, claimed and next, and also gets the connector with its
  // own switch. The field lastItemStateSwitch is set for ladder steps alone, so code that handles
  // the free item must not count on it.
  auto& view = item.Add<DailyBonusRvLadderItem>();
  item.Panel(kCream, 30, kGold, 4);
  view.rewardIcon = item.Child("Icon").Anchor(AnchorPreset::Left, {30, 0}).Size(90, 90).GetNode();
  // The amount stands just right of its icon, so the two read as one.
  TextLabel& amount = Text(item.Child("Amount").Stretch(140, 15, 380, 15), "", 46, TemplatePalette::Ink);
  amount.alignment = TemplateParts::Align::MiddleLeft;
  view.rewardAmountLabel = amount;
  auto& states = item.Add<StateSwitch>();
  // The looks take 340 plus a margin of 20 on the right, which is 360 of the item's 860. The
  // amount's right inset of 380 leaves a gap of 20, so widening one means changing the other.
  NodeBuilder looks = item.Child("Looks").Anchor(AnchorPreset::Right, {-20, 0}).Size(340, 110);
  if (free) {
    NodeBuilder active = looks.Child("Active").Stretch().Active(false);
    NodeBuilder collect = active.Child("Collect").Stretch();
    WideCaptionButton(collect, "event_rewardsbuttoncollect", TemplatePalette::Green, game::Events)
        .onClick.Bind(view, &DailyBonusRvLadderItem::OnClicked);
    // The item's row is a finger's tap high: the button takes its taps across it.
    FingerTouchArea(collect);
    // Left without text here: the ladder dialog finds this node by its path and puts the countdown
    // inside it.
    NodeBuilder cooldown = looks.Child("Cooldown").Stretch().Panel(TemplatePalette::Grey, 30).Active(false);
    states.Objects = {{"active", {active.GetNode()}}, {"cooldown", {cooldown.GetNode()}}};
  } else {
    NodeBuilder current = looks.Child("Current").Stretch().Active(false);
    NodeBuilder watch = current.Child("Watch").Stretch();
    WideCaptionButton(watch, "hardbotofferdialog_watch", kVideo).onClick.Bind(view, &DailyBonusRvLadderItem::OnClicked);
    FingerTouchArea(watch);
    NodeBuilder claimed = looks.Child("Claimed").Stretch().Panel(TemplatePalette::Green, 30).Active(false);
    LocalizedText(claimed.Child("Text").Stretch(10, 10, 10, 10), "dailybonusrvladderdialog_claimed", 40,
                  Color::White());
    NodeBuilder next = looks.Child("Next").Stretch().Panel(TemplatePalette::Grey, 30).Active(false);
    LocalizedText(next.Child("Text").Stretch(10, 10, 10, 10), "dueljourneyview_locked", 40, Color::White());
    states.Objects = {{"current", {current.GetNode()}}, {"claimed", {claimed.GetNode()}}, {"next", {next.GetNode()}}};
    // Bridges the gap to the next step. The bar is 30 high and hangs 22 below the item, so it
    // starts 8 inside this one, crosses the column's spacing of 14 and ends 8 inside the next. A
    // change of that spacing needs a change here.
    NodeBuilder connector = item.Child("Connector").Anchor(AnchorPreset::Bottom, {-360, -22}).Size(16, 30);
    auto& lastStates = connector.Add<StateSwitch>();
    NodeBuilder line = connector.Child("Line").Stretch().Panel(kGold, 6).Active(false);
    // The last step lists no node, so no line hangs below the end of the ladder.
    lastStates.Objects = {{"not_last", {line.GetNode()}}, {"last", {}}};
    view.lastItemStateSwitch = lastStates;
  }
  view.stateSwitch = states;
  return view;
}

void BuildRvLadder(NodeBuilder& root) {
  auto& dialog = root.Add<DailyBonusRvLadderDialog>();
  // Tall enough that the reset timer stands between the last step's Watch and the Close button, clear of
  // both buttons' finger areas.
  NodeBuilder panel = TitledPanel(root, "dailybonusrvladderdialog_title", 1560);
  LocalizedText(panel.Child("FreeCaption").AnchorTop(150).Size(860, 60), "dailybonusrvladderdialog_free", 44,
                kCaptionGold);
  NodeBuilder free = panel.Child("FreeItem").AnchorTop(220).Size(860, 150);
  dialog.freeItem = BuildLadderItem(free, true);
  // Works only after BuildLadderItem has made the free item's looks. The result of Find is
  // dereferenced at once, so renaming "Looks" or "Cooldown" in that function must be matched in
  // this path.
  NodeBuilder cooldown(*free.GetNode().Find("Looks/Cooldown"));
  dialog.freeItemTimer = Text(cooldown.Child("Timer").Stretch(10, 10, 10, 10), "", 40, Color::White());

  LocalizedText(panel.Child("LadderCaption").AnchorTop(400).Size(860, 60), "dailybonusrvladderdialog_ladder", 44,
                kCaptionGold);
  // Steps of 148 with gaps of 14 fill this column: five need 5 * 148 + 4 * 14 = 796 of the 820,
  // while a sixth would run over the reset timer below.
  NodeBuilder steps = panel.Child("Steps").AnchorTop(480).Size(860, 820);
  auto& column = steps.Add<Engine::VerticalLayoutGroup>();
  column.spacing = 14;
  column.childAlignment = Engine::TextAnchor::UpperCenter;
  dialog.itemContainer = steps.GetNode();
  // Kept beside the column and not in it, so the layout group does not give the template a place
  // among the steps.
  NodeBuilder item = panel.Child("ItemTemplate").AnchorTop(480).Size(860, 148);
  dialog.itemTemplate = BuildLadderItem(item, false);

  // Stands from 170 to 250 above the panel's bottom: 30 above the Close button's top at 140, and
  // 10 below the column's end. It starts switched off, and the container is handed over so that
  // caption and time show and hide together.
  NodeBuilder timer = panel.Child("LadderTimer").AnchorBottom(170).Size(700, 80).Panel(kNight, 36).Active(false);
  LocalizedText(timer.Child("Caption").Stretch(20, 10, 330, 10), "dailybonusrvladderdialog_new_rewards_in", 36,
                Color::White());
  dialog.rvLadderTimer = Text(timer.Child("Time").Stretch(380, 10, 20, 10), "", 40, kGold);
  dialog.rvLadderTimerContainer = timer.GetNode();

  NodeBuilder close = panel.Child("Close").AnchorBottom(30).Size(420, 110);
  // Close belongs to BaseDialog, so the dialog is passed as its base to make the object and the
  // method agree in type.
  WideCaptionButton(close, "close", TemplatePalette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  FingerTouchArea(close);
}

}  // namespace

// Hands over builder functions, which receive the root to fill. The two buttons need lambdas
// because BuildButton takes an id, a caption and a colour besides the root; the dialog builders
// already have the right signature.
void RegisterDailyBonusTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(DailyBonusHUDButton::RandomCardsAsset, [](NodeBuilder& root) {
    BuildButton(root, KnownETs::MainDailyBonusEtid, "dailybonushudbutton_bonus", kSky);
  });
  registry.Register(DailyBonusHUDButton::RvLadderAsset, [](NodeBuilder& root) {
    BuildButton(root, KnownETs::DailyBonusRvLadder, "dailybonushudbutton_rewards", kVideoDeep);
  });
  registry.Register(DailyBonusDialogRandomCardsParams::Asset, BuildRandomCards);
  registry.Register(DailyBonusRvLadderDialogParams::Asset, BuildRvLadder);
}

}  // namespace Vevidu::Game
