/*
 * Builds the node trees of the journey screen and its dialogs in code and registers each builder
 * under the asset name that its dialog or view publishes. A builder adds the component to the
 * root, lays out the children, stores the ones the component works with in its references and
 * binds the buttons to its methods. Hearts, ladder items and grid rows are built once and handed
 * over as templates. Sibling order counts, because a later child lies above an earlier one and
 * takes the taps there. Child names count too, since nodes can be reached by path, as in
 * "Panel/GiveUp".
 */
#include "features/ladders/dueljourney/DuelJourneyTemplates.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Curve.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/ladders/dueljourney/DuelJourneyBossDefeatedDialog.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsCellItem.h"
#include "features/ladders/dueljourney/DuelJourneyBossStatsDialog.h"
#include "features/ladders/dueljourney/DuelJourneyConceedMatchDialog.h"
#include "features/ladders/dueljourney/DuelJourneyFtueDialog.h"
#include "features/ladders/dueljourney/DuelJourneyListItem.h"
#include "features/ladders/dueljourney/DuelJourneyMatchScreenLink.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"
#include "features/ladders/dueljourney/DuelJourneyReminderDialog.h"
#include "features/ladders/dueljourney/DuelJourneyTutorialDialog.h"
#include "features/ladders/dueljourney/DuelJourneyView.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/GridRowItem.h"
#include "ui/widgets/PlayerWidgetTemplates.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/ScrollingGridView.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::FingerTouchArea;
using TemplateParts::kFingerSide;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// The fourth value, 0.96, lets a little of what lies behind these bars show through.
const Color kNight(0.12F, 0.16F, 0.26F, 0.96F);
const Color kHeart(0.90F, 0.22F, 0.32F);
const Color kCoin(0.96F, 0.76F, 0.22F);
const Color kCoinRim(0.80F, 0.55F, 0.10F);
const Color kVideo(0.55F, 0.35F, 0.85F);
// Greys under white texts: deep enough for 4.5:1.
const Color kGiveUp(0.44F, 0.42F, 0.48F);
const Color kGold(1.0F, 0.84F, 0.35F);

void BuildOutOfLives(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyOutOfLivesDialog>();
  // Covers the whole screen and takes the touches that miss the panel, so nothing behind the
  // dialog can be tapped. No click is bound to it: a tap beside the panel does not close the
  // dialog.
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  // Low enough to clear a tall phone's camera cut-out (32 dp).
  NodeBuilder coins = root.Child("CoinHUD").Anchor(AnchorPreset::TopRight, {-40, -110}).Size(380, 96).Panel(kNight, 48);
  // A corner radius of half the side makes a square a circle, here 48 for 96. The round hearts,
  // coins and avatars below are made the same way.
  coins.Child("Icon").Anchor(AnchorPreset::Left).Size(96, 96).Panel(kCoin, 48, kCoinRim, 6);
  auto& widget = coins.Add<ResourceWidget>();
  widget.CurrencyLabel = Text(coins.Child("Amount").Stretch(110, 0, 30, 0), "0", 48, Color::White());
  dialog.coinWidget = widget;

  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(900, 1100).Panel(TemplatePalette::Panel, 48);
  LocalizedText(panel.Child("Header").StretchTop(150, 50), "dueljourneyoutoflivesdialog_header", 68,
                TemplatePalette::Ink);
  NodeBuilder hearts = panel.Child("Hearts").AnchorTop(230).Size(800, 140);
  auto& row = hearts.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 24;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  // Every life is spent when this dialog shows: its hearts are drawn as the concede dialog's empty ones.
  dialog.heartTemplate = hearts.Child("Heart").Size(120, 120).Panel(kGiveUp, 60).GetNode();
  TextLabel& body = LocalizedText(panel.Child("Body").Stretch(60, 420, 60, 480), "dueljourneyoutoflivesdialog_body", 42,
                                  TemplatePalette::Ink);
  body.wrap = true;

  NodeBuilder play = panel.Child("Play").AnchorBottom(230).Size(620, 150);
  NodeBuilder payButton = play.Child("Button").Stretch();
  GameButton& pay = WideButton(payButton, "", TemplatePalette::Green);
  pay.onClick.Bind(dialog, &DuelJourneyOutOfLivesDialog::OnCoinsClicked);
  // The price's coin is part of the button, so that a tap on it plays too.
  payButton.Child("Coin")
      .Anchor(AnchorPreset::Left, {60, 0})
      .Size(80, 80)
      .Panel(kCoin, 40, kCoinRim, 5)
      .Touchable(false);
  // A sibling of the button placed after it, so the price is drawn on top. It starts at 160, clear
  // of the coin, which spans 60 to 140.
  dialog.coinCostLabel.push_back(Text(play.Child("Cost").Stretch(160, 0, 40, 0), "", 56, Color::White()));
  dialog.playButtonContainer = play.GetNode();

  // Takes the very same place as Play, 230 from the bottom and 620 by 150, so the two would cover
  // each other if both were shown. That is why each has a container of its own that the dialog can
  // switch.
  NodeBuilder rv = panel.Child("Video").AnchorBottom(230).Size(620, 150);
  WideCaptionButton(rv.Child("Button").Stretch(), "ranking_challenge_watch_video", kVideo)
      .onClick.Bind(dialog, &DuelJourneyOutOfLivesDialog::OnVideoClicked);
  dialog.rvButtonContainer = rv.GetNode();

  WideCaptionButton(panel.Child("GiveUp").AnchorBottom(60).Size(520, kFingerSide), "dueljourneyoutoflivesdialog_giveup",
                    kGiveUp)
      .onClick.Bind(dialog, &DuelJourneyOutOfLivesDialog::OnGiveUpClicked);
}

void BuildBossDefeated(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyBossDefeatedDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 1200, {.radius = 48});
  LocalizedText(panel.Child("Header").StretchTop(150, 50), "dueljourneybossdefeateddialog_header", 68,
                TemplatePalette::Ink);
  dialog.bossContainer = panel.Child("Boss").AnchorTop(230).Size(460, 460).Panel(kGold, 40).GetNode();
  // The portrait ends at 230 + 460 = 690, so the text starts at 720. It stops 260 above the bottom
  // of the 1200 high panel, at 940, which leaves the rest to the button.
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 720, 60, 260), "", 42, TemplatePalette::Ink);
  body.wrap = true;
  dialog.bodyText = body;
  WideCaptionButton(panel.Child("Collection").AnchorBottom(60).Size(620, kFingerSide),
                    "dueljourneybossdefeateddialog_collection", TemplatePalette::Green)
      .onClick.Bind(dialog, &DuelJourneyBossDefeatedDialog::GoToCollection);
  NodeBuilder close = panel.Child("Close").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(110, 110);
  // The cast lets the object and the method pointer name the same class, as Close is taken from
  // BaseDialog.
  WideButton(close, "X", kGiveUp).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  FingerTouchArea(close);
}

// The collection: three portraits a row, each with the boss's name under it.
void BuildBossStats(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyBossStatsDialog>();
  NodeBuilder panel = DialogPanel(root, 960, 1400, {.radius = 48});
  LocalizedText(panel.Child("Header").StretchTop(130, 40), "dueljourneybossstatsdialog_header", 64,
                TemplatePalette::Ink);
  NodeBuilder total = panel.Child("Defeated").StretchTop(80, 170);
  LocalizedText(total.Child("Label").Stretch(0, 0, 480, 0), "dueljourneybossstatsdialog_defeated", 42,
                TemplatePalette::Ink);
  // On the 960 wide panel the label ends at 480 and the amount runs from 500 to 660.
  dialog.defeatedAmtText = Text(total.Child("Amount").Stretch(500, 0, 300, 0), "0", 48, TemplatePalette::Ink);
  NodeBuilder list = panel.Child("Bosses").Stretch(30, 270, 30, 200);
  auto& grid = list.Add<ScrollingGridView>();
  grid.CellsPerRow = 3;
  // Has to agree with the height of the Row node built below, also 340; the cells are 330 high and
  // fit inside.
  grid.RowHeight = 340;
  NodeBuilder viewport = list.Child("Viewport").Stretch().Image(Color(0.90F, 0.88F, 0.84F));
  // Cuts off rows that are scrolled partly out of the viewport, which would otherwise be drawn
  // over the header and the button.
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  auto& scroller = viewport.Add<Engine::RecyclingScroller>();
  scroller.spacing = 16;
  scroller.paddingStart = 16;
  scroller.paddingEnd = 16;
  grid.Scroller = scroller;
  NodeBuilder row = list.Child("Row").StretchTop(340);
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 20;
  layout.padding = {20, 20, 0, 0};
  layout.childAlignment = Engine::TextAnchor::MiddleLeft;
  auto& rowItem = row.Add<GridRowItem>();
  // One cell is built and handed to the row as its CanonicalItem, though a row shows three. Three
  // fit: 3 * 270 for the cells, 2 * 20 for the gaps and 2 * 20 for the padding make 890, and the
  // list is 960 - 2 * 30 = 900 wide. A fourth column or a wider cell needs these numbers worked
  // out again.
  NodeBuilder cell = row.Child("Boss").Size(270, 330);
  auto& item = cell.Add<DuelJourneyBossStatsCellItem>();
  item.iconContainer = cell.Child("Icon").AnchorTop(0).Size(250, 250).GetNode();
  item.bossNameText = Text(cell.Child("Name").Stretch(0, 260, 0, 0), "", 34, TemplatePalette::Ink);
  rowItem.CanonicalItem = item;
  grid.RowPrefab = rowItem;
  dialog.gridView = grid;
  WideCaptionButton(panel.Child("Ok").AnchorBottom(50).Size(420, kFingerSide), "ok", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

const Color kSky(0.16F, 0.22F, 0.36F);
const Color kPath(0.95F, 0.90F, 0.70F);
// Colours the back button, the boss's locked panel and the spent hearts in the status bar. The
// locked rungs use kLockedCard instead, so a change here does not reach them.
const Color kLocked(0.40F, 0.42F, 0.48F);
// A locked rung's card, light enough for its ink name and level.
const Color kLockedCard(0.60F, 0.62F, 0.68F);

// For texts on the dark kNight bars; the cards and dialog panels use ink instead.
TextLabel& WhiteText(NodeBuilder node, const std::string& text, float size) {
  return Text(node, text, size, Color::White());
}

// One level: a round avatar, the name and the level label, in the look of its state.
void BuildListItem(NodeBuilder item, DuelJourneyView& view) {
  item.Size(1000, 260);
  auto& component = item.Add<DuelJourneyListItem>();
  NodeBuilder container = item.Child("Container").Stretch();
  component.container = container.GetNode();
  NodeBuilder card = container.Child("Card").Anchor(AnchorPreset::Center).Size(420, 220);
  // The three state panels fill the same card, one for each state name. They are added before the
  // avatar and the texts, so those stay visible above whichever panel is on. The names are the
  // constants of DuelJourneyListItem, which keeps both sides on one spelling.
  auto& states = card.Add<StateSwitch>();
  // A beaten rung's card in a pale green its ink name and level read on.
  NodeBuilder done = card.Child("Completed").Stretch().Panel(Color(0.62F, 0.84F, 0.64F), 40);
  NodeBuilder now = card.Child("Current").Stretch().Panel(kGold, 40);
  NodeBuilder locked = card.Child("Locked").Stretch().Panel(kLockedCard, 40);
  states.Objects = {{DuelJourneyListItem::CompletedState, {done.GetNode()}},
                    {DuelJourneyListItem::CurrentState, {now.GetNode()}},
                    {DuelJourneyListItem::LockedState, {locked.GetNode()}}};
  component.itemStateSwitch = states;
  component.iconContainer =
      card.Child("Avatar").Anchor(AnchorPreset::Left, {20, 0}).Size(150, 150).Panel(kSky, 75).GetNode();
  component.nameText = Text(card.Child("Name").Stretch(190, 30, 20, 110), "", 44, TemplatePalette::Ink);
  component.levelText = Text(card.Child("Level").Stretch(190, 120, 20, 30), "", 36, TemplatePalette::Ink);
  // The whole card takes the tap, whatever its state, so OnClicked is reached from completed and
  // locked rungs too.
  card.Button<GameButton>();
  card.Get<GameButton>()->onClick.Bind(component, &DuelJourneyListItem::OnClicked);
  // Positions are offsets from the item's centre with y pointing up. An item is 260 high, so y =
  // 130 puts a line's middle on the item's upper edge, where it meets the rung above.
  const auto line = [&item](const char* name, Engine::Vec2 at, float width) -> Engine::Node& {
    return item.Child(name).Anchor(AnchorPreset::Center, at).Size(width, 24).Panel(kPath, 12).GetNode();
  };
  component.lineLeft = line("LineLeft", {0, 130}, 500);
  component.lineRight = line("LineRight", {0, 130}, 500);
  // Each half covers one side of the full line: centre -125 and width 250 run from -250 to 0,
  // centre 125 from 0 to 250. The two pieces after them are 24 by 24 and sit on the ends of that
  // span, at 250 and -250.
  component.lineCenterLeft = line("LineCenterLeft", {-125, 130}, 250);
  component.lineCenterRight = line("LineCenterRight", {125, 130}, 250);
  component.lineStraightLeft = line("LineStraightLeft", {250, 130}, 24);
  component.lineStraightRight = line("LineStraightRight", {-250, 130}, 24);
  view.listItemTemplate = component;
}

void BuildView(NodeBuilder& root) {
  root.Stretch().Panel(kSky, 0);
  auto& view = root.Add<DuelJourneyView>();
  NodeBuilder boss = root.Child("Boss").StretchTop(620, 0).Panel(kNight, 0);
  // Starts at 240 to stay clear of the back button, which ends at 30 + 190 = 220.
  view.finalWordmasterText = WhiteText(boss.Child("Title").Stretch(240, 40, 200, 490), "", 52);
  // A phone without a back key leaves through this.
  WideCaptionButton(boss.Child("Back").Anchor(AnchorPreset::TopLeft, {30, -40}).Size(190, kFingerSide), "account_back",
                    kLocked)
      .onClick.Bind(static_cast<ScreenView&>(view), static_cast<void (ScreenView::*)()>(&ScreenView::Back));
  // Spans 60 to 360 across. The portrait below spans 92 to 328, so both are centred on 210 and
  // have to be moved together. The boss's texts start at 400, right of both.
  view.bossIconContainer = boss.Child("Icon").Anchor(AnchorPreset::Left, {60, -40}).Size(300, 300).GetNode();
  // The boss's face over the portrait card's character, the card's frame around it.
  view.bossPortraitContainer = boss.Child("Portrait").Anchor(AnchorPreset::Left, {92, -5}).Size(236, 236).GetNode();
  view.bossNameText = WhiteText(boss.Child("Name").Stretch(400, 160, 40, 380), "", 56);
  view.bossLevelText = WhiteText(boss.Child("Level").Stretch(400, 250, 40, 310), "", 40);
  view.bossMessageText = WhiteText(boss.Child("Message").Stretch(400, 320, 40, 200), "", 34);
  // Its top is 60 + 120 = 180 above the bar's bottom edge, just under the message, which stops at
  // 200.
  view.bossRewardObj = boss.Child("Reward")
                           .Anchor(AnchorPreset::BottomRight, {-60, 60})
                           .Size(120, 120)
                           .Panel(kCoin, 60, kCoinRim, 6)
                           .GetNode();
  NodeBuilder play = boss.Child("Play").Anchor(AnchorPreset::Bottom, {0, 40}).Size(360, kFingerSide);
  auto& states = play.Add<StateSwitch>();
  NodeBuilder current = play.Child("Current").Stretch().Panel(TemplatePalette::Green, 30);
  LocalizedText(current.Child("Text").Stretch(), "dueljourneyview_fight", 48, Color::White());
  NodeBuilder locked = play.Child("Locked").Stretch().Panel(kLocked, 30);
  LocalizedText(locked.Child("Text").Stretch(), "dueljourneyview_locked", 44, Color::White());
  NodeBuilder complete = play.Child("Complete").Stretch().Panel(kGold, 30);
  LocalizedText(complete.Child("Text").Stretch(), "dueljourneyview_beaten", 44, Color::White());
  // These keys are plain strings, so code that sets this switch must spell them the same way. The
  // finished state is "complete" here, a key of its own beside the list item's CompletedState.
  states.Objects = {
      {"current", {current.GetNode()}}, {"locked", {locked.GetNode()}}, {"complete", {complete.GetNode()}}};
  view.bossStateSwitch = states;
  // Of the three panels only the current one is a button, so the locked and beaten looks start no
  // match when tapped.
  current.Button<GameButton>();
  current.Get<GameButton>()->onClick.Bind(view, &DuelJourneyView::OnPlayBossClicked);

  // 740 is the boss area's 620 plus the status bar's 120. If either height changes, this inset has
  // to follow, or the ladder leaves a gap or slides under the bar.
  NodeBuilder viewport = root.Child("Viewport").Stretch(0, 740, 0, 0);
  // The ladder scrolls under the boss and the hearts, never over them.
  viewport.Add<Engine::RectMask>();
  view.listViewportRectT = viewport.GetNode();
  NodeBuilder content = viewport.Child("Content").StretchTop(2600, 0);
  auto& column = content.Add<Engine::VerticalLayoutGroup>();
  column.childAlignment = Engine::TextAnchor::UpperCenter;
  view.listContainerRectT = content.GetNode();
  BuildListItem(content.Child("Item"), view);
  // Both spacers are children of the viewport and not of the content, so the column's layout does
  // not place them while they stay here.
  view.spacerTop = viewport.Child("SpacerTop").Size(1000, 60).GetNode();
  view.spacerBottom = viewport.Child("SpacerBottom").Size(1000, 60).GetNode();

  // After the ladder, so above it: the help button's touch area reaches past the bar's edge, and a rung scrolled
  // up under it must not take the taps there.
  NodeBuilder status = root.Child("Status").StretchTop(120, 620).Panel(kNight, 0);
  // A heart takes 90 and a gap 16, so three hearts end at 40 + 3 * 90 + 2 * 16 = 342, left of the
  // time text's box at 420. A fourth would end at 448 and reach into it.
  NodeBuilder hearts = status.Child("Hearts").Anchor(AnchorPreset::Left, {40, 0}).Size(500, 100);
  auto& row = hearts.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 16;
  row.childAlignment = Engine::TextAnchor::MiddleLeft;
  NodeBuilder heart = hearts.Child("Heart").Size(90, 90);
  auto& heartStates = heart.Add<StateSwitch>();
  NodeBuilder full = heart.Child("Full").Stretch().Panel(kHeart, 45);
  NodeBuilder empty = heart.Child("Empty").Stretch().Panel(kLocked, 45);
  heartStates.Objects = {{"full", {full.GetNode()}}, {"empty", {empty.GetNode()}}};
  view.lifeHeartTemplate = heartStates;
  // The 150 kept free on the right holds the help button, which takes 30 + 90 = 120.
  view.timeLeftText = WhiteText(status.Child("TimeLeft").Stretch(420, 10, 150, 10), "", 40);
  NodeBuilder help = status.Child("Help").Anchor(AnchorPreset::Right, {-30, 0}).Size(90, 90);
  WideButton(help, "?", kVideo).onClick.Bind(view, &DuelJourneyView::OnHelpCLicked);
  FingerTouchArea(help);
}

// The life that conceding takes beats.
std::shared_ptr<Engine::AnimatorController> HeartBeat() {
  using Clip = Engine::AnimationClip;
  using Property = Engine::AnimationClip::Property;
  auto beat = std::make_shared<Clip>();
  beat->wrap = Clip::Wrap::Loop;
  // The heart grows to 1.2 at 0.3 seconds and is back to 1 at 0.6. The first and last values have
  // to be equal, or the loop would jump each time it starts over.
  const Engine::Curve pulse = Engine::Curve::FromKeys({{0, 1, 0, 0}, {0.3F, 1.2F, 0, 0}, {0.6F, 1, 0, 0}});
  // Both axes follow the same curve, so the heart keeps its shape while it beats.
  beat->AddTrack("", Property::ScaleX, pulse);
  beat->AddTrack("", Property::ScaleY, pulse);
  auto controller = std::make_shared<Engine::AnimatorController>();
  controller->states = {{"Beat", beat, 1}};
  // Must name an entry of the states list above.
  controller->defaultState = "Beat";
  return controller;
}

void BuildConceed(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyConceedMatchDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 900, {.radius = 48});
  LocalizedText(panel.Child("Header").StretchTop(150, 50), "dueljourneyconceedmatchdialog_header", 68,
                TemplatePalette::Ink);
  NodeBuilder hearts = panel.Child("Hearts").AnchorTop(230).Size(800, 140);
  auto& row = hearts.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 24;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  NodeBuilder heart = hearts.Child("Heart").Size(120, 120);
  auto& states = heart.Add<StateSwitch>();
  NodeBuilder full = heart.Child("Full").Stretch().Panel(kHeart, 60);
  NodeBuilder empty = heart.Child("Empty").Stretch().Panel(kGiveUp, 60);
  states.Objects = {{"full", {full.GetNode()}}, {"empty", {empty.GetNode()}}};
  // The animator sits on the full heart alone, so the empty one never beats. It is switched off in
  // the template, so that a heart made from it lies still until its animator is enabled; left on,
  // every full heart would beat and not just the one at stake.
  auto& beat = full.Add<Engine::Animator>();
  beat.controller = HeartBeat();
  beat.SetEnabled(false);
  dialog.lifeHeartTemplate = states;
  TextLabel& body = LocalizedText(panel.Child("Body").Stretch(60, 400, 60, 350), "dueljourneyconceedmatchdialog_body",
                                  42, TemplatePalette::Ink);
  body.wrap = true;
  // Resume starts 196 above the bottom and Conceed 36, which leaves 160 from one to the next. Both
  // are kFingerSide high, so they stay apart only while that is below 160.
  WideCaptionButton(panel.Child("Resume").AnchorBottom(196).Size(560, kFingerSide),
                    "dueljourneyconceedmatchdialog_resume", TemplatePalette::Green)
      .onClick.Bind(dialog, &DuelJourneyConceedMatchDialog::OnResumeClicked);
  // The caption uses a text key named for another feature, so an edit to that text shows on this
  // button as well.
  WideCaptionButton(panel.Child("Conceed").AnchorBottom(36).Size(560, kFingerSide), "guild_leave_button", kGiveUp)
      .onClick.Bind(dialog, &DuelJourneyConceedMatchDialog::OnConceedClicked);
}

void BuildTutorial(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyTutorialDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 1100, {.radius = 48});
  LocalizedText(panel.Child("Header").StretchTop(150, 50), "dueljourneytutorialdialog_header", 68,
                TemplatePalette::Ink);
  for (int i = 0; i < 4; ++i) {
    // The steps start at 230, 400, 570 and 740, and the last one ends at 890 of the panel's 1100.
    // Text keys count from 1, so i = 0 reads "dueljourneytutorialdialog_step1". A fifth step would
    // need its own text and a taller panel, as it would end at 1060, over the button.
    NodeBuilder step = panel.Child("Step" + std::to_string(i + 1)).StretchTop(150, 230 + i * 170.0F);
    step.Child("Mark").Anchor(AnchorPreset::Left, {60, 0}).Size(100, 100).Panel(i == 3 ? kGold : kHeart, 50);
    const std::string key = "dueljourneytutorialdialog_step" + std::to_string(i + 1);
    TextLabel& line = LocalizedText(step.Child("Text").Stretch(200, 0, 50, 0), key.c_str(), 42, TemplatePalette::Ink);
    line.wrap = true;
  }
  WideCaptionButton(panel.Child("Ok").AnchorBottom(60).Size(420, kFingerSide), "skip_it_intro_ok",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildReminder(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyReminderDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 1100, {.radius = 48});
  LocalizedText(panel.Child("Header").StretchTop(150, 50), "dueljourneyreminderdialog_header", 64,
                TemplatePalette::Ink);
  dialog.bossContainer = panel.Child("Boss").AnchorTop(230).Size(400, 400).GetNode();
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 660, 60, 240), "", 42, TemplatePalette::Ink);
  body.wrap = true;
  dialog.bodyText = body;
  WideCaptionButton(panel.Child("Go").AnchorBottom(60).Size(520, kFingerSide), "dueljourneyreminderdialog_go",
                    TemplatePalette::Green)
      .onClick.Bind(dialog, &DuelJourneyReminderDialog::OnGoClicked);
  NodeBuilder close = panel.Child("Close").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(110, 110);
  // Close is virtual, so binding the base's method still runs the reminder's override, the one
  // that completes the task Display waits on.
  WideButton(close, "X", kGiveUp).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  FingerTouchArea(close);
}

void BuildFtue(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyFtueDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 1000, {.radius = 48});
  LocalizedText(panel.Child("Header").StretchTop(150, 50), "dueljourneyftuedialog_header", 64, TemplatePalette::Ink);
  NodeBuilder ladder = panel.Child("Ladder").AnchorTop(240).Size(300, 420);
  // Draws a small picture of the ladder from the top down. The first rung is gold and larger, 140
  // by 100 against 90 by 80. Rungs start 105 apart, so the last ends at 3 * 105 + 80 = 395, inside
  // the 420 high box.
  for (int i = 0; i < 4; ++i) {
    ladder.Child("Rung" + std::to_string(i + 1))
        .AnchorTop(i * 105.0F)
        .Size(i == 0 ? 140.0F : 90.0F, i == 0 ? 100.0F : 80.0F)
        .Panel(i == 0 ? kGold : kHeart, 40);
  }
  TextLabel& body = LocalizedText(panel.Child("Body").Stretch(60, 680, 60, 220), "dueljourneyftuedialog_body", 42,
                                  TemplatePalette::Ink);
  body.wrap = true;
  WideCaptionButton(panel.Child("Ok").AnchorBottom(60).Size(420, kFingerSide), "ranking_challenge_intro_button",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

// Has to run before one of these assets is asked for by name. The builders are handed over as
// functions, so no tree is built here. A dialog's parameters carry the same Asset constant used as
// the key, which ties a shown dialog to its builder.
void RegisterDuelJourneyTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(DuelJourneyOutOfLivesDialogParams::Asset, BuildOutOfLives);
  registry.Register(DuelJourneyBossDefeatedDialogParams::Asset, BuildBossDefeated);
  registry.Register(DuelJourneyBossStatsDialogParams::Asset, BuildBossStats);
  registry.Register(DuelJourneyView::Asset, BuildView);
  registry.Register(DuelJourneyConceedMatchParams::Asset, BuildConceed);
  registry.Register(DuelJourneyTutorialDialog::Asset, BuildTutorial);
  registry.Register(DuelJourneyReminderDialogParams::Asset, BuildReminder);
  registry.Register(DuelJourneyFtueDialogParams::Asset, BuildFtue);
  // The bosses' faces as the match's opponent, by the bot icons our content names.
  RegisterLetterAvatar("Boss_Quill", Color::FromBytes(70, 60, 140), "Q");
  RegisterLetterAvatar("Boss_Marlow", Color::FromBytes(150, 50, 90), "M");
  RegisterLetterAvatar("Boss_Rook", Color::FromBytes(50, 50, 60), "R");
  RegisterLetterAvatar("Boss_Juniper", Color::FromBytes(40, 120, 80), "J");
  // Installed along with the templates, so the caller needs no second step for the match screen's
  // link.
  DuelJourneyMatchScreenLink::Install();
}

}  // namespace Vevidu::Game
