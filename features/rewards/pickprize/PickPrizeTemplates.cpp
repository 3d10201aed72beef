/*
 * Builds the node trees of the pick-prize dialogs and of the main view in code, and registers each
 * builder under its asset name. A builder adds its dialog or view component to the root, lays out
 * the children and stores references to them in the component's fields, binding buttons to
 * component methods on the way. Looks that change at run time are built side by side and grouped
 * by state name in a StateSwitch. Small helpers share the titled panel, reward path, reward rows
 * and card fan between dialogs, while the view is assembled from one helper per screen area.
 */
#include "features/rewards/pickprize/PickPrizeTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/rewards/pickprize/PickPrizeExitDialog.h"
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"
#include "features/rewards/pickprize/PickPrizeLoseDialog.h"
#include "features/rewards/pickprize/PickPrizeNewFeatureDialog.h"
#include "features/rewards/pickprize/PickPrizeReminderDialog.h"
#include "features/rewards/pickprize/PickPrizeRewardsDialog.h"
#include "features/rewards/pickprize/PickPrizeTutorialDialog.h"
#include "features/rewards/pickprize/PickPrizeView.h"
#include "features/rewards/pickprize/PickPrizeWidgets.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopRewardTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ScrollRectExtended.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::kFingerSide;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideButton;
using TemplateParts::WideCaptionButton;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// Colours shared by the dialogs and the view. Text in kInk goes on light fills such as kCard and
// kGold, white text on dark ones such as kNight; keep that pairing when changing a fill.
const Color kNight(0.16F, 0.12F, 0.34F);
const Color kViolet(0.42F, 0.28F, 0.72F);
const Color kCard(0.96F, 0.93F, 1.0F);
const Color kGold(1.0F, 0.80F, 0.30F);
// Deep enough for the white captions of the ticket buttons at 4.5:1.
const Color kTicket(0.78F, 0.30F, 0.22F);
// Marks the video button, and also the help button and the resource hint.
const Color kVideo(0.55F, 0.35F, 0.85F);
const Color kInk(0.16F, 0.12F, 0.26F);

// The jackpot stages the sample ladder shows on its path, counted from 1.
constexpr std::int32_t kJackpotStages[] = {3, 6, 10};
// Sets both the number of markers on the path and the number of hidden jackpot previews in each
// ladder cell. It must not fall below the last jackpot stage, 10, or that jackpot would stand
// beyond the end of the road.
constexpr int kPathStages = 12;

// Stretches the root and puts a 920 wide panel with a localized title on it. The title strip takes
// 40 to 160 from the top, so callers place their own content from 160 downwards and add it to the
// returned panel, not to the root.
NodeBuilder TitledPanel(NodeBuilder& root, const char* titleKey, float height) {
  root.Stretch();
  NodeBuilder panel =
      DialogPanel(root, 920, height, {.fill = kCard, .radius = 48, .outline = kViolet, .outlineWidth = 8});
  LocalizedText(panel.Child("Title").StretchTop(120, 40), titleKey, 68, kInk);
  return panel;
}

// A jackpot reward: an icon with its amount, or a look per reward kind.
PickPrizeRewardPathItem& BuildPathItem(NodeBuilder item, std::int32_t stage) {
  // The component keeps the stage it was built for, counted from 1. The same helper serves the
  // path's jackpots and the previews in the ladder cells.
  auto& ui = item.Add<PickPrizeRewardPathItem>();
  ui.stage = stage;
  item.Panel(kNight, 26, kGold, 4);
  // Icon and tile icon share one place and size. The tile starts hidden so that the two do not
  // show on top of each other.
  NodeBuilder icon = item.Child("Icon").Anchor(AnchorPreset::Center, {0, 14}).Size(80, 80).Image(kGold);
  ui.icon = *icon.Get<Engine::Image>();
  NodeBuilder tile =
      item.Child("TileIcon").Anchor(AnchorPreset::Center, {0, 14}).Size(80, 80).Image(kCard).Active(false);
  ui.tileIcon = *tile.Get<Engine::Image>();
  // The coins and hint badges and the tile icon start inactive, and each belongs to one named
  // state. The names are keys that the code setting the state must match exactly.
  auto& states = item.Add<StateSwitch>();
  NodeBuilder coins =
      item.Child("Coins").Anchor(AnchorPreset::Top, {0, -10}).Size(40, 40).Panel(kGold, 20).Active(false);
  NodeBuilder hint =
      item.Child("Hint").Anchor(AnchorPreset::Top, {0, -10}).Size(40, 40).Panel(kVideo, 10).Active(false);
  states.Objects = {{"e_Coins", {coins.GetNode()}}, {"e_ResourceHint", {hint.GetNode()}}, {"tile", {tile.GetNode()}}};
  ui.stateSwitch = states;
  // The amount starts empty; the label is stored so that it can be filled in later.
  ui.amtLabel = Text(item.Child("Amount").StretchBottom(44, 6), "", 34, Color::White());
  return ui;
}

// The road of stages with the jackpots on it; a marker shows the run's stage.
PickPrizeRewardPath& BuildRewardPath(NodeBuilder path, bool showProgress) {
  // Fills the component's lists in stage order: progressMarkers[0] is stage 1. The progress label
  // and its node are set only when showProgress is true, so code using them has to respect that
  // flag.
  auto& ui = path.Add<PickPrizeRewardPath>();
  ui.showProgress = showProgress;
  path.Child("Road").Anchor(AnchorPreset::Center).Size(800, 16).Panel(kViolet, 8);
  // Twelve markers leave eleven gaps, so a step is 800 / 11, about 72.7. Stage 1 lands at -400 and
  // stage 12 at 400, the two ends of the 800 wide road.
  const float step = 800.0F / (kPathStages - 1);
  for (int s = 0; s < kPathStages; ++s) {
    const float x = -400 + static_cast<float>(s) * step;
    NodeBuilder marker = path.Child("Stage" + std::to_string(s + 1)).Anchor(AnchorPreset::Center, {x, 0}).Size(28, 28);
    marker.Panel(kCard, 14, kViolet, 4);
    ui.progressMarkers.emplace_back(marker.GetNode());
  }
  // The jackpots stand clear above the road, where the run's marker moves from stage to stage.
  for (const std::int32_t stage : kJackpotStages) {
    // Stages count from 1 and positions from 0, hence the minus one. Stage 3 stands at about
    // -254.5, stage 6 at -36.4 and stage 10 at 254.5, each right above its marker.
    const float x = -400 + static_cast<float>(stage - 1) * step;
    NodeBuilder item =
        path.Child("Jackpot" + std::to_string(stage)).Anchor(AnchorPreset::Center, {x, 100}).Size(110, 120);
    ui.jackpotInfos.emplace_back(BuildPathItem(item, stage));
  }
  // Left out altogether when no progress is wanted, rather than built and hidden.
  if (showProgress) {
    // The run's label hangs below the road: as wide as two stages, on the road it would sit under the next marker.
    NodeBuilder progress = path.Child("Progress").Anchor(AnchorPreset::Center, {0, -50}).Size(150, 60);
    progress.Panel(kGold, 24).Touchable(false);
    ui.progressLabel = Text(progress.Child("Label").Stretch(8, 4, 8, 4), "", 30, kInk);
    ui.progress = progress.GetNode();
  }
  return ui;
}

// Lays out the entry dialog: pitch, reward path and one block of buttons whose contents depend on
// the state. The four states reuse the same nodes where they overlap, so the button block has to
// have room for the fullest of them, play_again_rv.
void BuildLanding(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeLandingDialog>();
  NodeBuilder panel = TitledPanel(root, "pickprizelandingdialog_title", 1150);
  LocalizedText(panel.Child("Pitch").AnchorTop(170).Size(820, 120), "pickprizelandingdialog_pitch", 44, kInk).wrap =
      true;
  dialog.rewardPath = BuildRewardPath(panel.Child("RewardPath").AnchorTop(330).Size(860, 260), true);

  // The switch sits on the panel, but the nodes it lists are children of the button block.
  auto& states = panel.Add<StateSwitch>();
  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(420, 40);
  // The first play and a later play differ only in caption; both buttons call OnPlayClicked.
  NodeBuilder first = buttons.Child("PlayFirst").Stretch().Active(false);
  WideCaptionButton(first.Child("Play").AnchorBottom(60).Size(520, kFingerSide), "pickprizelandingdialog_first",
                    TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayClicked);
  NodeBuilder play = buttons.Child("PlayState").Stretch().Active(false);
  WideCaptionButton(play.Child("Play").AnchorBottom(60).Size(520, kFingerSide), "ranking_challenge_play",
                    TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayClicked);

  // The timer takes the top 80 of the block. The video and ticket areas begin 120 down, which
  // keeps them clear of it.
  NodeBuilder timer = buttons.Child("Timer").AnchorTop(0).Size(560, 80).Panel(kNight, 40);
  dialog.timerContainer = timer.GetNode();
  dialog.timerLabel = Text(timer.Child("Label").Stretch(20, 6, 20, 6), "", 44, Color::White());
  // The video button stands at 196 from the bottom and the ticket button at 40, so the ticket
  // button keeps its place whether or not the video is offered.
  NodeBuilder video = buttons.Child("PlayAgainRv").Stretch(0, 120, 0, 0).Active(false);
  WideCaptionButton(video.Child("Video").AnchorBottom(196).Size(560, kFingerSide), "pickprizelandingdialog_video",
                    kVideo)
      .onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayAgainVideoClicked);
  NodeBuilder tickets = buttons.Child("PlayAgainTickets").Stretch(0, 120, 0, 0).Active(false);
  // Built with an empty caption because this button carries three parts of its own: a localized
  // caption, a ticket mark and a cost.
  GameButton& pay = WideButton(tickets.Child("Tickets").AnchorBottom(40).Size(560, kFingerSide), "", kTicket);
  pay.onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayAgainTicketsClicked);
  // Wraps the finished button's node again so that children can be added to it.
  NodeBuilder payNode(pay.GetNode());
  // The right inset of 200 leaves room for the other parts. The cost ends 30 from the edge and is
  // 80 wide, so the ticket begins at 110 and, being 50 wide, reaches 160.
  LocalizedText(payNode.Child("Caption").Stretch(30, 0, 200, 0), "pickprizelandingdialog_tickets", 44, Color::White());
  payNode.Child("Ticket").Anchor(AnchorPreset::Right, {-110, 0}).Size(50, 50).Panel(kGold, 10).Touchable(false);
  // The dialog keeps a list of cost labels, and this button adds the one entry made here.
  dialog.playAgainCostLabel.emplace_back(
      Text(payNode.Child("Cost").Anchor(AnchorPreset::Right, {-30, 0}).Size(80, 90), "", 50, Color::White()));
  // A node may belong to several states: the timer and tickets are in both play_again states, and
  // only the video sets them apart. The names must match those the dialog sets.
  states.Objects = {{"play_first", {first.GetNode()}},
                    {"play", {play.GetNode()}},
                    {"play_again_rv", {timer.GetNode(), video.GetNode(), tickets.GetNode()}},
                    {"play_again", {timer.GetNode(), tickets.GetNode()}}};
  dialog.stateSwitch = states;
  NodeBuilder close = panel.Child("Close").Anchor(AnchorPreset::TopRight, {-24, -24}).Size(100, 100);
  // Close is virtual, so binding it through the base class still runs a dialog's own override.
  WideButton(close, "X", TemplatePalette::Grey).onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
  // Gives the 100 by 100 corner button a touch area of its own, as it is not sized by kFingerSide
  // like the wide buttons.
  TemplateParts::FingerTouchArea(close);
}

// Rows of rewards under a container; the templates stay hidden.
template <class Dialog>
void BuildRewardRows(NodeBuilder area, Dialog& dialog) {
  // Works for any dialog that has rewardContainer, rewardRowTemplate, rewardItemTemplate and
  // itemsPerRow; here the lose and rewards dialogs. The area becomes the container itself,
  // stacking its rows from the top with 20 between them.
  auto& column = area.Add<Engine::VerticalLayoutGroup>();
  column.spacing = 20;
  column.childAlignment = Engine::TextAnchor::UpperCenter;
  dialog.rewardContainer = area.GetNode();
  // The row template is a child of the container it serves, so it has to stay inactive or it would
  // show as an empty row.
  NodeBuilder row = area.Child("RowTemplate").StretchTop(200).Active(false);
  auto& line = row.Add<Engine::HorizontalLayoutGroup>();
  line.spacing = 20;
  line.childAlignment = Engine::TextAnchor::MiddleCenter;
  dialog.rewardRowTemplate = row.GetNode();
  // The item template sits inside the row template and is hidden on its own as well, so activating
  // a row does not bring it into view.
  NodeBuilder item = row.Child("ItemTemplate").Size(180, 200).Active(false);
  dialog.rewardItemTemplate = BuildBundleRow(item, {.width = 180, .height = 200});
  // Four items take 4 * 180 + 3 * 20 = 780 of the 820 wide area; a fifth would need 980. Change
  // this together with the item width or the spacing.
  dialog.itemsPerRow = 4;
}

// Shows what the player stands to keep or lose, with a paid way on and a way out. Continue has its
// own handler, while declining is simply closing the dialog.
void BuildLose(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeLoseDialog>();
  NodeBuilder panel = TitledPanel(root, "pickprizelosedialog_title", 1150);
  LocalizedText(panel.Child("Pitch").AnchorTop(160).Size(820, 100), "pickprizelosedialog_pitch", 46, kInk);
  // A height of 440 holds two full rows, 2 * 200 + 20 = 420; a third would run into the buttons
  // below.
  BuildRewardRows(panel.Child("Rewards").AnchorTop(290).Size(820, 440), dialog);
  GameButton& pay =
      WideButton(panel.Child("Continue").AnchorBottom(210).Size(560, kFingerSide), "", TemplatePalette::Green);
  pay.onClick.Bind(dialog, &PickPrizeLoseDialog::OnContinueClicked);
  NodeBuilder payNode(pay.GetNode());
  // As on the ticket button, the right inset clears the price: the cost reaches 120 from the edge,
  // the coin starts at 130 and ends at 184, and the caption stops at 220.
  LocalizedText(payNode.Child("Caption").Stretch(30, 0, 220, 0), "pickprizelosedialog_continue", 46, Color::White());
  payNode.Child("Coin").Anchor(AnchorPreset::Right, {-130, 0}).Size(54, 54).Panel(kGold, 27).Touchable(false);
  dialog.coinCostText =
      Text(payNode.Child("Cost").Anchor(AnchorPreset::Right, {-20, 0}).Size(100, 90), "", 50, Color::White());
  WideCaptionButton(panel.Child("Decline").AnchorBottom(50).Size(420, kFingerSide), "rate_app_cancel_button",
                    TemplatePalette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// Asks before leaving a run, with the same reward path as the landing dialog to show what is still
// ahead. Resume has its own handler and Leave goes through Close, so the dialog tells the two
// answers apart by which method runs.
void BuildExit(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeExitDialog>();
  NodeBuilder panel = TitledPanel(root, "pickprizeexitdialog_title", 1000);
  LocalizedText(panel.Child("Pitch").AnchorTop(160).Size(820, 120), "pickprizeexitdialog_pitch", 46, kInk).wrap = true;
  dialog.rewardPath = BuildRewardPath(panel.Child("RewardPath").AnchorTop(320).Size(860, 260), true);
  WideCaptionButton(panel.Child("Resume").AnchorBottom(210).Size(520, kFingerSide),
                    "dueljourneyconceedmatchdialog_resume", TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeExitDialog::OnResumeClicked);
  WideCaptionButton(panel.Child("Leave").AnchorBottom(50).Size(520, kFingerSide), "pickprizeexitdialog_leave",
                    TemplatePalette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// The simplest user of the reward rows: a title, the rows and one button. That button ends in
// PickPrizeRewardsDialog::Close through the virtual call.
void BuildRewards(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeRewardsDialog>();
  NodeBuilder panel = TitledPanel(root, "pickprize_your_prizes", 1000);
  BuildRewardRows(panel.Child("Rewards").AnchorTop(180).Size(820, 520), dialog);
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(420, kFingerSide), "pickprizerewardsdialog_close",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// One row per page, all visible at once. A look in the array gives a picture its fill, and its
// index gives the text key, so adding a look also needs a matching page key.
void BuildTutorial(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeTutorialDialog>();
  NodeBuilder panel = TitledPanel(root, "pickprizetutorialdialog_title", 1200);
  const Color looks[] = {kCard, kTicket, kGold};
  for (std::size_t i = 0; i < std::size(looks); ++i) {
    // Rows start at 200, 450 and 700 and are 220 high, which leaves gaps of 30. The last ends at
    // 920; a fourth would end at 1170 and cover the button at the bottom of the 1200 high panel.
    NodeBuilder row =
        panel.Child("Page" + std::to_string(i + 1)).AnchorTop(200 + static_cast<float>(i) * 250).Size(820, 220);
    row.Panel(Color(1, 1, 1, 0.7F), 30);
    row.Child("Picture").Anchor(AnchorPreset::Left, {30, 0}).Size(120, 160).Panel(looks[i], 20, kViolet, 5);
    // Page keys count from 1, so the first row reads pickprizetutorialdialog_page1.
    const std::string key = "pickprizetutorialdialog_page" + std::to_string(i + 1);
    // The text starts 190 from the left, past the picture, which spans 30 to 150.
    LocalizedText(row.Child("Text").Stretch(190, 20, 30, 20), key.c_str(), 42, kInk).wrap = true;
  }
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(480, kFingerSide), "skip_it_intro_ok",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// Three face-down cards, the middle one raised.
void BuildCardFan(NodeBuilder area) {
  // The cards stand at -200, 0 and 200; at 170 wide they have 30 between them. They are decoration
  // and take no touches. Shared by the new-feature and reminder dialogs.
  for (int i = 0; i < 3; ++i) {
    const float x = static_cast<float>(i - 1) * 200;
    NodeBuilder card = area.Child("Card" + std::to_string(i + 1))
                           .Anchor(AnchorPreset::Center, {x, i == 1 ? 30.0F : 0.0F})
                           .Size(170, 240)
                           .Panel(kViolet, 24, kGold, 6)
                           .Touchable(false);
    card.Child("Mark").Anchor(AnchorPreset::Center).Size(60, 60).Panel(kGold, 30).Touchable(false);
  }
}

// Announces the feature with the card fan and a single confirm button. The fan ends at 500 from
// the top and the pitch runs from 540 to 690, above the button.
void BuildNewFeature(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeNewFeatureDialog>();
  NodeBuilder panel = TitledPanel(root, "pickprizenewfeaturedialog_title", 1000);
  BuildCardFan(panel.Child("Cards").AnchorTop(180).Size(800, 320));
  LocalizedText(panel.Child("Pitch").AnchorTop(540).Size(820, 150), "pickprizenewfeaturedialog_pitch", 46, kInk).wrap =
      true;
  WideCaptionButton(panel.Child("Confirm").AnchorBottom(60).Size(480, kFingerSide), "pickprizenewfeaturedialog_confirm",
                    TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeNewFeatureDialog::OnConfirmClicked);
}

// Has the same layout as the new-feature dialog, with its own texts and handler. A change to the
// spacing of one usually belongs in the other.
void BuildReminder(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeReminderDialog>();
  NodeBuilder panel = TitledPanel(root, "pickprizereminderdialog_title", 1000);
  BuildCardFan(panel.Child("Cards").AnchorTop(180).Size(800, 320));
  LocalizedText(panel.Child("Pitch").AnchorTop(540).Size(820, 150), "pickprizereminderdialog_pitch", 46, kInk).wrap =
      true;
  WideCaptionButton(panel.Child("Go").AnchorBottom(60).Size(480, kFingerSide), "dueljourneyreminderdialog_go",
                    TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeReminderDialog::OnGoClicked);
}

// Colours of the view alone. kDone and kAhead fill the ladder rungs behind and ahead of the
// current stage; kStar and kGlass are translucent, so what lies under them shows through.
const Color kSpace(0.05F, 0.04F, 0.14F);
const Color kStar(1.0F, 0.97F, 0.85F, 0.85F);
const Color kMoon(0.92F, 0.90F, 0.80F);
const Color kRock(0.50F, 0.40F, 0.32F);
const Color kGlass(0.92F, 0.96F, 1.0F, 0.75F);
const Color kDone(0.18F, 0.45F, 0.26F);
const Color kAhead(0.30F, 0.26F, 0.50F);

// The most cards a stage of the sample ladder has: one marker pair each.
constexpr int kMostCards = 6;

// A tall panel of stars that slides as the run climbs; the moon and its two markers.
void BuildBackdrop(NodeBuilder& root, PickPrizeView& view) {
  // Stores the star panel, the moon and its start and end markers in the view. At 3600 high the
  // star panel is far taller than it is wide, which gives it distance to slide.
  NodeBuilder back = root.Child("Backdrop").Stretch();
  NodeBuilder space = back.Child("Space").Anchor(AnchorPreset::Center).Size(1080, 3600).Touchable(false);
  for (int i = 0; i < 60; ++i) {
    // A fixed scatter, so that pictures repeat.
    const float x = static_cast<float>((i * 379) % 1040) - 520;
    // Multiplying by a prime and taking the remainder spreads the stars without a random source.
    // For i = 3, x is 1137 % 1040 - 520 = -423 and y is 1839 - 1750 = 89. The ranges, -520 to 519
    // and -1750 to 1749, keep every star inside the panel.
    const float y = static_cast<float>((i * 613) % 3500) - 1750;
    // Sizes cycle through 6, 9, 12 and 15. Half the size as corner radius makes each star round.
    const float size = 6 + static_cast<float>(i % 4) * 3;
    space.Child("Star" + std::to_string(i + 1))
        .Anchor(AnchorPreset::Center, {x, y})
        .Size(size, size)
        .Panel(kStar, size / 2);
  }
  view.spaceRect = space.GetNode();
  // Markers are tiny empty nodes that carry a position and a scale. The moon is built as a child
  // of this one and takes its 0.55, so 200 appears as 110; the end marker has full scale.
  NodeBuilder from = back.Child("MoonFrom").Anchor(AnchorPreset::BottomLeft, {170, 560}).Size(10, 10).Scale(0.55F);
  NodeBuilder to = back.Child("MoonTo").Anchor(AnchorPreset::TopRight, {-170, -420}).Size(10, 10);
  NodeBuilder moon = from.Child("Moon").Anchor(AnchorPreset::Center).Size(200, 200).Panel(kMoon, 100).Touchable(false);
  moon.Child("Crater1").Anchor(AnchorPreset::Center, {-40, 30}).Size(50, 50).Panel(Color(0.80F, 0.78F, 0.68F), 25);
  moon.Child("Crater2").Anchor(AnchorPreset::Center, {35, -35}).Size(36, 36).Panel(Color(0.80F, 0.78F, 0.68F), 18);
  view.moonFromMarker = from.GetNode();
  view.moonToMarker = to.GetNode();
  view.moon = moon.GetNode();
  // These two are listed as background to shake: the star panel and the moon's end marker.
  view.shakeBackgroundObjs = {Engine::Ref<Engine::Node>(space.GetNode()), Engine::Ref<Engine::Node>(to.GetNode())};
}

// A cell of the ladder: a rung in the look of its state, the stage number
// and, on jackpot stages ahead, the prize shown in advance.
void BuildStageItem(NodeBuilder cell, PickPrizeView& view) {
  // The height comes from the view, so the view component has to exist before this runs.
  cell.StretchTop(view.stageItemSize);
  auto& item = cell.Add<PickPrizeStageItem>();
  auto& states = cell.Add<StateSwitch>();
  // Two things decide a look: whether the stage is behind, current or ahead, and whether it is a
  // jackpot. That gives six names, which double as state names and as suffixes of the node names.
  const struct {
    const char* name;
    Color fill;
    Color rim;
  } looks[] = {{"current", kViolet, kGold},       {"prev", kDone, kCard},         {"next", kAhead, kViolet},
               {"current-jackpot", kGold, kCard}, {"prev-jackpot", kDone, kGold}, {"next-jackpot", kAhead, kGold}};
  for (const auto& look : looks) {
    NodeBuilder rung = cell.Child(std::string("State_") + look.name).Anchor(AnchorPreset::Center).Size(560, 140);
    // All rungs lie in the same place and start inactive, so none is visible until a state is set.
    // They also let touches through.
    rung.Panel(look.fill, 40, look.rim, 6).Touchable(false).Active(false);
    states.Objects.push_back({look.name, {rung.GetNode()}});
  }
  item.stateSwitch = states;
  NodeBuilder badge = cell.Child("Number").Anchor(AnchorPreset::Center, {-200, 0}).Size(110, 110).Panel(kNight, 55);
  // The number label starts empty and goes into a list, so the component can write one stage
  // number to every entry.
  item.numberText.emplace_back(Text(badge.Child("Label").Stretch(), "", 52, Color::White()));
  // The caption on a night plate of its own, since the rung under it may be gold.
  cell.Child("CaptionPlate").Anchor(AnchorPreset::Center, {20, 0}).Size(240, 80).Panel(kNight, 40).Touchable(false);
  LocalizedText(cell.Child("Caption").Anchor(AnchorPreset::Center, {20, 0}).Size(220, 80), "pickprizeview_stage", 44,
                Color::White());
  // The reward keeps its own offset under either parent.
  NodeBuilder current = cell.Child("CurrentReward").Anchor(AnchorPreset::Center).Size(10, 10);
  item.jackpotRewardCurParent = current.GetNode();
  NodeBuilder container = cell.Child("JackpotReward").Anchor(AnchorPreset::Center, {200, 0}).Size(120, 130);
  item.jackpotRewardContainer = container.GetNode();
  // Every cell carries a hidden preview for each of the 12 stages, since a cell does not know in
  // advance which stage it will show. The entry for a stage is at index stage - 1; stage 10 is
  // jackpotRewards[9].
  for (int stage = 1; stage <= kPathStages; ++stage) {
    NodeBuilder reward = container.Child("Stage" + std::to_string(stage)).Stretch().Active(false);
    item.jackpotRewards.emplace_back(BuildPathItem(reward, stage));
  }
  view.stageItemTemplate = item;
}

// A face-down card: its look for normal and jackpot stages, raised or pressed.
void BuildPickCard(NodeBuilder card, PickPrizeView& view) {
  // Fixed at 150 by 210 so that a full row of six fits, see BuildCards.
  card.Size(150, 210);
  auto& item = card.Add<PickPrizeButtonItem>();
  auto& states = card.Add<StateSwitch>();
  // Two looks for each kind of stage. The inset shrinks the pressed face by 10 on every side, from
  // 150 by 210 to 130 by 190, while the card's own size and its place in the row stay the same.
  const struct {
    const char* name;
    Color fill;
    float inset;
  } looks[] = {
      {"normal", kViolet, 0}, {"normal-pressed", kNight, 10}, {"jackpot", kGold, 0}, {"jackpot-pressed", kTicket, 10}};
  for (const auto& look : looks) {
    NodeBuilder face =
        card.Child(std::string("Face_") + look.name).Stretch(look.inset, look.inset, look.inset, look.inset);
    // Faces and their marks ignore touches, which leaves every press to the button laid over them.
    face.Panel(look.fill, 22, kCard, 6).Touchable(false).Active(false);
    face.Child("Mark").Anchor(AnchorPreset::Center).Size(56, 56).Panel(kCard, 28).Touchable(false);
    states.Objects.push_back({look.name, {face.GetNode()}});
  }
  item.stateSwitch = states;
  // An invisible image stretched over the whole card serves as the button's surface, so the area
  // to press does not shrink with the pressed face.
  GameButton& button = *card.Child("Button").Stretch().Image(Color::Clear()).Button<GameButton>().Get<GameButton>();
  button.onClick.Bind(item, &PickPrizeButtonItem::OnClicked);
  view.buttonItemTemplate = item;
}

// A won prize: its icon, or the tile for a tile style, and the amount.
PickPrizeRewardItem& BuildRewardEntry(NodeBuilder entry, float size) {
  // Serves both the entries on the shelf and the prize that flies across the screen. All inner
  // sizes are fractions of the size passed in: at 170 the icon is 93.5 wide and the amount strip
  // 51 high, at 210 they are 115.5 and 63.
  auto& item = entry.Add<PickPrizeRewardItem>();
  // Group adds the CanvasGroup that is fetched into item.content below. Everything visible hangs
  // under this node, so the group affects the whole entry at once.
  NodeBuilder content = entry.Child("Content").Stretch().Group(1, false, false);
  content.Child("Back").Stretch().Panel(kNight, 24, kGold, 4).Touchable(false);
  NodeBuilder icon =
      content.Child("Icon").Anchor(AnchorPreset::Center, {0, size * 0.12F}).Size(size * 0.55F, size * 0.55F);
  item.icon = *icon.Image(kGold).Touchable(false).Get<Engine::Image>();
  NodeBuilder tile =
      content.Child("TileIcon").Anchor(AnchorPreset::Center, {0, size * 0.12F}).Size(size * 0.5F, size * 0.65F);
  // The tile picture is taller than wide, unlike the square icon, and stays hidden until a tile is
  // the prize.
  item.tileIcon = *tile.Image(kCard).Touchable(false).Active(false).Get<Engine::Image>();
  item.rewardAmount = Text(content.Child("Amount").StretchBottom(size * 0.3F, 6), "", size * 0.22F, Color::White());
  item.content = *content.Get<Engine::CanvasGroup>();
  // The icon's node doubles as the marker of where this entry's prize sits.
  item.marker = icon.GetNode();
  return item;
}

// Holds the way out, help and the jackpot header. The bar takes 40 to 190 from the top and the
// header 200 to 310, which is why the ladder below starts at 330.
void BuildTopBar(NodeBuilder& root, PickPrizeView& view) {
  NodeBuilder bar = root.Child("TopBar").StretchTop(150, 40);
  NodeBuilder back = bar.Child("Back").Anchor(AnchorPreset::Left, {40, 0}).Size(260, kFingerSide);
  WideCaptionButton(back.Child("Button").Stretch(), "account_back", TemplatePalette::Grey)
      .onClick.Bind(view, &PickPrizeView::OnExitClicked);
  // The view keeps the outer node, not the button inside it, so switching that node on or off
  // takes the button along.
  view.backButton = back.GetNode();
  // Stands in the same corner as Back and starts hidden; the two are meant to be shown one at a
  // time.
  NodeBuilder collect = bar.Child("Collect").Anchor(AnchorPreset::Left, {40, 0}).Size(300, kFingerSide).Active(false);
  WideCaptionButton(collect.Child("Button").Stretch(), "event_rewardsbuttoncollect", TemplatePalette::Green,
                    game::Events)
      .onClick.Bind(view, &PickPrizeView::OnCollectClicked);
  view.collectButton = collect.GetNode();
  WideButton(bar.Child("Help").Anchor(AnchorPreset::Right, {-40, 0}).Size(kFingerSide, kFingerSide), "?", kVideo)
      .onClick.Bind(view, &PickPrizeView::OnHelpClicked);

  NodeBuilder header = root.Child("JackpotHeader").StretchTop(110, 200);
  auto& states = header.Add<StateSwitch>();
  // Two plates of equal size lie on each other, one per state. The number is a separate node over
  // both, so it stays in place when the plate changes.
  NodeBuilder plain = header.Child("Default").Anchor(AnchorPreset::Center).Size(760, 100).Panel(kNight, 50, kViolet, 4);
  NodeBuilder jackpot = header.Child("Jackpot").Anchor(AnchorPreset::Center).Size(760, 100).Panel(kGold, 50, kCard, 4);
  LocalizedText(plain.Child("Caption").Stretch(40, 0, 180, 0), "pickprizeview_next_jackpot", 42, Color::White());
  LocalizedText(jackpot.Child("Caption").Stretch(40, 0, 180, 0), "pickprizeview_jackpot_stage", 42, kInk);
  // Both start off, so the header has no plate until the view sets default or jackpot.
  plain.Active(false);
  jackpot.Active(false);
  states.Objects = {{"default", {plain.GetNode()}}, {"jackpot", {jackpot.GetNode()}}};
  view.jackpotStateSwitch = states;
  // The number spans 235 to 345 from the centre. The captions stop at 200, since their right inset
  // of 180 is taken from a half width of 380.
  NodeBuilder number = header.Child("Next").Anchor(AnchorPreset::Center, {290, 0}).Size(110, 80).Panel(kCard, 40);
  view.nextJackpotLabel = Text(number.Child("Label").Stretch(), "0", 48, kInk);
}

void BuildLadder(NodeBuilder& root, PickPrizeView& view) {
  // Leaves 330 free at the top for the bar and header and 1090 at the bottom for the intro, cards
  // and shelf. The mask cuts off cells that scroll past these limits.
  NodeBuilder viewport = root.Child("Ladder").Stretch(180, 330, 180, 1090);
  viewport.Add<Engine::RectMask>();
  viewport.Add<ScrollRectExtended>();
  // The scroller shares its node with the mask and the scroll rect. Its spacing of 10 comes on top
  // of each cell's stageItemSize.
  auto& scroller = viewport.Add<Engine::RecyclingScroller>();
  scroller.spacing = 10;
  view.stageItemScroller = scroller;
  // The cell template is a child of the root rather than of the viewport, so it is not one of the
  // scrolled cells.
  BuildStageItem(root.Child("StageItemTemplate"), view);
}

// The handle at the right, pulled at each pick.
void BuildHandle(NodeBuilder& root, PickPrizeView& view) {
  // The slot is only a track. The handle is its child, so handle positions are measured from the
  // top of the slot.
  NodeBuilder slot =
      root.Child("HandleSlot").Anchor(AnchorPreset::BottomRight, {-50, 760}).Size(40, 300).Panel(kNight, 20);
  slot.Touchable(false);
  NodeBuilder handle = slot.Child("Handle").Anchor(AnchorPreset::Top, {0, 0}).Size(90, 90).Panel(kTicket, 45, kCard, 6);
  view.handleRect = handle.Touchable(false).GetNode();
  // The travel is the slot height less the handle height, 300 - 90 = 210, downwards. Change it
  // with either size, or the handle stops short or leaves the slot.
  view.handleFromTo = {0, -210};
}

void BuildCards(NodeBuilder& root, PickPrizeView& view) {
  // The intro has its own CanvasGroup so that the view can fade the text without touching the
  // cards.
  NodeBuilder intro = root.Child("Intro").Anchor(AnchorPreset::Bottom, {0, 960}).Size(900, 90).Group(1, false, false);
  LocalizedText(intro.Child("Text").Stretch(), "pickprizeview_intro", 50, Color::White());
  view.introText = *intro.Get<Engine::CanvasGroup>();
  NodeBuilder row = root.Child("Cards").Anchor(AnchorPreset::Bottom, {0, 640}).Size(1000, 230);
  auto& line = row.Add<Engine::HorizontalLayoutGroup>();
  // Six cards of 150 with five gaps of 14 need 970 of the row's 1000.
  line.spacing = 14;
  line.childAlignment = Engine::TextAnchor::MiddleCenter;
  BuildPickCard(row.Child("CardTemplate"), view);
  // Only the card row is listed as foreground to shake; the markers are children of the root and
  // keep still.
  view.shakeForgroundObjs = {Engine::Ref<Engine::Node>(row.GetNode())};
  // Builds a start and an end marker for each card, index 0 for the picked one. The two lists must
  // stay equal in length and order, since an index names a pair.
  for (int j = 0; j < kMostCards; ++j) {
    // The picked card's prize starts and stays in the middle; the others spread over the row.
    const float x = j == 0 ? 0.0F : static_cast<float>(j - 1) * 190.0F - 380.0F;
    // A height of 755 is the middle of the card row, 640 + 230 / 2, so prizes start from the cards
    // at half size.
    NodeBuilder from =
        root.Child("From" + std::to_string(j)).Anchor(AnchorPreset::Bottom, {x, 755}).Size(10, 10).Scale(0.5F);
    NodeBuilder to =
        root.Child("To" + std::to_string(j)).Anchor(AnchorPreset::Bottom, {x, j == 0 ? 1010.0F : 930.0F}).Size(10, 10);
    view.fromMarkers.emplace_back(from.GetNode());
    view.toMarkers.emplace_back(to.GetNode());
  }
}

void BuildRewardList(NodeBuilder& root, PickPrizeView& view) {
  // The shelf fills the lowest 330 of the screen. Its title ends at 80, and the list, inset by 90
  // and 50, is 190 high, enough for entries of 180.
  NodeBuilder shelf = root.Child("Rewards").StretchBottom(330, 0).Panel(kNight, 0);
  LocalizedText(shelf.Child("Title").StretchTop(70, 10), "pickprize_your_prizes", 40, kGold);
  NodeBuilder list = shelf.Child("List").Stretch(40, 90, 40, 50);
  auto& line = list.Add<Engine::HorizontalLayoutGroup>();
  line.spacing = 16;
  line.childAlignment = Engine::TextAnchor::MiddleCenter;
  NodeBuilder entry = list.Child("RewardTemplate").Size(160, 180);
  // The size passed in lies between the entry's width of 160 and height of 180; it scales the
  // contents only and does not change the entry's box.
  view.rewardItemTemplate = BuildRewardEntry(entry, 170);
}

// The asteroid, its three points and the cracked glass over everything.
void BuildLoss(NodeBuilder& root, PickPrizeView& view) {
  // The start lies outside the top left corner at scale 0.3, the hit is low in the middle at 1.3
  // and the rest is beside it at full size, so the rock seems to come closer and then drop back.
  view.asteroidMarkerFrom =
      root.Child("AsteroidFrom").Anchor(AnchorPreset::TopLeft, {-120, 160}).Size(10, 10).Scale(0.3F).GetNode();
  view.asteroidMarkerTo1 =
      root.Child("AsteroidHit").Anchor(AnchorPreset::Bottom, {0, 760}).Size(10, 10).Scale(1.3F).GetNode();
  view.asteroidMarkerTo2 = root.Child("AsteroidRest").Anchor(AnchorPreset::Bottom, {120, 700}).Size(10, 10).GetNode();
  // Built at the centre and hidden. Its place and scale come from the markers once a loss is
  // shown.
  NodeBuilder rock =
      root.Child("Asteroid").Anchor(AnchorPreset::Center).Size(190, 170).Panel(kRock, 80, Color(0.3F, 0.22F, 0.18F), 8);
  rock.Child("Pit").Anchor(AnchorPreset::Center, {-30, 20}).Size(46, 40).Panel(Color(0.38F, 0.30F, 0.24F), 20);
  view.asteroid = rock.Touchable(false).Active(false).GetNode();
  NodeBuilder glass = root.Child("BrokenGlass").Stretch().Active(false);
  glass.Image(Color(0.8F, 0.9F, 1.0F, 0.12F)).Touchable(false);
  // Eight uneven angles around the full circle, so the cracks look broken rather than like a
  // regular star.
  const float angles[] = {15, 62, 118, 160, 205, 250, 300, 340};
  for (std::size_t i = 0; i < std::size(angles); ++i) {
    // Every crack is anchored at the asteroid's hit point, 760 above the bottom. With the pivot at
    // its left end it turns around that point and runs outwards. Lengths cycle through 420, 560
    // and 700. Move the hit marker and the cracks together.
    glass.Child("Crack" + std::to_string(i + 1))
        .Anchor(AnchorPreset::Bottom, {0, 760})
        .Pivot(0, 0.5F)
        .Size(420 + static_cast<float>(i % 3) * 140, 8)
        .Rotation({0, 0, angles[i]})
        .Image(kGlass)
        .Touchable(false);
  }
  view.brokenGlass = glass.GetNode();
}

// The view component is added before the helpers run, because they store references in it and
// BuildStageItem reads a size from it. The helpers run from back to front: the backdrop first, the
// broken glass after the ladder, cards and bars.
void BuildView(NodeBuilder& root) {
  root.Stretch().Image(kSpace);
  auto& view = root.Add<PickPrizeView>();
  BuildBackdrop(root, view);
  BuildLadder(root, view);
  BuildHandle(root, view);
  BuildCards(root, view);
  BuildRewardList(root, view);
  BuildTopBar(root, view);
  BuildLoss(root, view);
  // Added last, so flying prizes pass over everything else, and without touch so that this
  // full-screen layer does not block the buttons beneath.
  NodeBuilder flights = root.Child("RewardFlights").Stretch().Touchable(false);
  view.rewardAnimContainer = flights.GetNode();
  NodeBuilder prize = flights.Child("Prize").Anchor(AnchorPreset::Center).Size(200, 220).Active(false);
  // A single larger entry for the prize in flight, separate from the shelf's rewardItemTemplate
  // and hidden until it is needed.
  view.rewardItem = BuildRewardEntry(prize, 210);
}

}  // namespace

// Pairs each Asset constant with its builder; it has to run before any of these assets is asked
// for. A new dialog needs a line here besides its builder. Taking the name from the class keeps
// both sides in step if the string changes.
void RegisterPickPrizeTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(PickPrizeLandingDialog::Asset, BuildLanding);
  registry.Register(PickPrizeLoseDialog::Asset, BuildLose);
  registry.Register(PickPrizeExitDialog::Asset, BuildExit);
  registry.Register(PickPrizeRewardsDialog::Asset, BuildRewards);
  registry.Register(PickPrizeTutorialDialog::Asset, BuildTutorial);
  registry.Register(PickPrizeNewFeatureDialog::Asset, BuildNewFeature);
  registry.Register(PickPrizeReminderDialog::Asset, BuildReminder);
  registry.Register(PickPrizeView::Asset, BuildView);
}

}  // namespace Vevidu::Game
