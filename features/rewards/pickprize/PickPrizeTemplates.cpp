#include "features/rewards/pickprize/PickPrizeTemplates.h"

#include <string>
#include <vector>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/rewards/pickprize/PickPrizeExitDialog.h"
#include "features/rewards/pickprize/PickPrizeLandingDialog.h"
#include "features/rewards/pickprize/PickPrizeLoseDialog.h"
#include "features/rewards/pickprize/PickPrizeNewFeatureDialog.h"
#include "features/rewards/pickprize/PickPrizeReminderDialog.h"
#include "features/rewards/pickprize/PickPrizeRewardsDialog.h"
#include "features/rewards/pickprize/PickPrizeTutorialDialog.h"
#include "features/rewards/pickprize/PickPrizeWidgets.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/ShopRewardTemplates.h"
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
using TemplateParts::Text;
using TemplateParts::WideButton;

const Color kNight(0.16F, 0.12F, 0.34F);
const Color kViolet(0.42F, 0.28F, 0.72F);
const Color kCard(0.96F, 0.93F, 1.0F);
const Color kGold(1.0F, 0.80F, 0.30F);
const Color kTicket(0.95F, 0.45F, 0.35F);
const Color kVideo(0.55F, 0.35F, 0.85F);
const Color kInk(0.16F, 0.12F, 0.26F);

// The jackpot stages the sample ladder shows on its path, counted from 1.
constexpr std::int32_t kJackpotStages[] = {3, 6, 10};
constexpr int kPathStages = 12;

NodeBuilder DialogPanel(NodeBuilder& root, const std::string& title, float height) {
  root.Stretch();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(920, height).Panel(kCard, 48, kViolet, 8);
  Text(panel.Child("Title").StretchTop(120, 40), title, 68, kInk);
  return panel;
}

// A jackpot reward: an icon with its amount, or a look per reward kind.
PickPrizeRewardPathItem& BuildPathItem(NodeBuilder item, std::int32_t stage) {
  auto& ui = item.Add<PickPrizeRewardPathItem>();
  ui.stage = stage;
  item.Panel(kNight, 26, kGold, 4);
  NodeBuilder icon = item.Child("Icon").Anchor(AnchorPreset::Center, {0, 14}).Size(80, 80).Image(kGold);
  ui.icon = *icon.Get<Engine::Image>();
  NodeBuilder tile =
      item.Child("TileIcon").Anchor(AnchorPreset::Center, {0, 14}).Size(80, 80).Image(kCard).Active(false);
  ui.tileIcon = *tile.Get<Engine::Image>();
  auto& states = item.Add<StateSwitch>();
  NodeBuilder coins =
      item.Child("Coins").Anchor(AnchorPreset::Top, {0, -10}).Size(40, 40).Panel(kGold, 20).Active(false);
  NodeBuilder hint =
      item.Child("Hint").Anchor(AnchorPreset::Top, {0, -10}).Size(40, 40).Panel(kVideo, 10).Active(false);
  states.Objects = {{"e_Coins", {coins.GetNode()}}, {"e_ResourceHint", {hint.GetNode()}}, {"tile", {tile.GetNode()}}};
  ui.stateSwitch = states;
  ui.amtLabel = Text(item.Child("Amount").StretchBottom(44, 6), "", 34, Color::White());
  return ui;
}

// The road of stages with the jackpots on it; a marker shows the run's stage.
PickPrizeRewardPath& BuildRewardPath(NodeBuilder path, bool showProgress) {
  auto& ui = path.Add<PickPrizeRewardPath>();
  ui.showProgress = showProgress;
  path.Child("Road").Anchor(AnchorPreset::Center).Size(800, 16).Panel(kViolet, 8);
  const float step = 800.0F / (kPathStages - 1);
  for (int s = 0; s < kPathStages; ++s) {
    const float x = -400 + static_cast<float>(s) * step;
    NodeBuilder marker = path.Child("Stage" + std::to_string(s + 1)).Anchor(AnchorPreset::Center, {x, 0}).Size(28, 28);
    marker.Panel(kCard, 14, kViolet, 4);
    ui.progressMarkers.emplace_back(marker.GetNode());
  }
  for (const std::int32_t stage : kJackpotStages) {
    const float x = -400 + static_cast<float>(stage - 1) * step;
    NodeBuilder item =
        path.Child("Jackpot" + std::to_string(stage)).Anchor(AnchorPreset::Center, {x, 70}).Size(110, 130);
    ui.jackpotInfos.emplace_back(BuildPathItem(item, stage));
  }
  if (showProgress) {
    NodeBuilder progress = path.Child("Progress").Anchor(AnchorPreset::Center).Size(150, 60);
    progress.Panel(kGold, 24).Touchable(false);
    ui.progressLabel = Text(progress.Child("Label").Stretch(8, 4, 8, 4), "", 30, kInk);
    ui.progress = progress.GetNode();
  }
  return ui;
}

void BuildLanding(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeLandingDialog>();
  NodeBuilder panel = DialogPanel(root, "Pick a prize", 1150);
  Text(panel.Child("Pitch").AnchorTop(170).Size(820, 120), "Pick a card on every stage. Reach the jackpots!", 44, kInk)
      .wrap = true;
  dialog.rewardPath = BuildRewardPath(panel.Child("RewardPath").AnchorTop(330).Size(860, 260), true);

  auto& states = panel.Add<StateSwitch>();
  NodeBuilder buttons = panel.Child("Buttons").StretchBottom(420, 40);
  NodeBuilder first = buttons.Child("PlayFirst").Stretch().Active(false);
  WideButton(first.Child("Play").AnchorBottom(60).Size(520, 140), "Let's go!", TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayClicked);
  NodeBuilder play = buttons.Child("PlayState").Stretch().Active(false);
  WideButton(play.Child("Play").AnchorBottom(60).Size(520, 140), "Play", TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayClicked);

  NodeBuilder timer = buttons.Child("Timer").AnchorTop(0).Size(560, 80).Panel(kNight, 40);
  dialog.timerContainer = timer.GetNode();
  dialog.timerLabel = Text(timer.Child("Label").Stretch(20, 6, 20, 6), "", 44, Color::White());
  NodeBuilder video = buttons.Child("PlayAgainRv").Stretch(0, 120, 0, 0).Active(false);
  WideButton(video.Child("Video").AnchorBottom(180).Size(560, 130), "Watch a video to play again", kVideo)
      .onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayAgainVideoClicked);
  NodeBuilder tickets = buttons.Child("PlayAgainTickets").Stretch(0, 120, 0, 0).Active(false);
  GameButton& pay = WideButton(tickets.Child("Tickets").AnchorBottom(40).Size(560, 130), "", kTicket);
  pay.onClick.Bind(dialog, &PickPrizeLandingDialog::OnPlayAgainTicketsClicked);
  NodeBuilder payNode(pay.GetNode());
  Text(payNode.Child("Caption").Stretch(30, 0, 200, 0), "Play again for", 44, Color::White());
  payNode.Child("Ticket").Anchor(AnchorPreset::Right, {-110, 0}).Size(50, 50).Panel(kGold, 10).Touchable(false);
  dialog.playAgainCostLabel.emplace_back(
      Text(payNode.Child("Cost").Anchor(AnchorPreset::Right, {-30, 0}).Size(80, 90), "", 50, Color::White()));
  states.Objects = {{"play_first", {first.GetNode()}},
                    {"play", {play.GetNode()}},
                    {"play_again_rv", {timer.GetNode(), video.GetNode(), tickets.GetNode()}},
                    {"play_again", {timer.GetNode(), tickets.GetNode()}}};
  dialog.stateSwitch = states;
  WideButton(panel.Child("Close").Anchor(AnchorPreset::TopRight, {-24, -24}).Size(100, 100), "X", TemplatePalette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// Rows of rewards under a container; the templates stay hidden.
template <class Dialog>
void BuildRewardRows(NodeBuilder area, Dialog& dialog) {
  auto& column = area.Add<Engine::VerticalLayoutGroup>();
  column.spacing = 20;
  column.childAlignment = Engine::TextAnchor::UpperCenter;
  dialog.rewardContainer = area.GetNode();
  NodeBuilder row = area.Child("RowTemplate").StretchTop(200).Active(false);
  auto& line = row.Add<Engine::HorizontalLayoutGroup>();
  line.spacing = 20;
  line.childAlignment = Engine::TextAnchor::MiddleCenter;
  dialog.rewardRowTemplate = row.GetNode();
  NodeBuilder item = row.Child("ItemTemplate").Size(180, 200).Active(false);
  dialog.rewardItemTemplate = BuildBundleRow(item, {.width = 180, .height = 200});
  dialog.itemsPerRow = 4;
}

void BuildLose(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeLoseDialog>();
  NodeBuilder panel = DialogPanel(root, "Oh no!", 1150);
  Text(panel.Child("Pitch").AnchorTop(160).Size(820, 100), "Keep your prizes and play on?", 46, kInk);
  BuildRewardRows(panel.Child("Rewards").AnchorTop(290).Size(820, 440), dialog);
  GameButton& pay = WideButton(panel.Child("Continue").AnchorBottom(210).Size(560, 140), "", TemplatePalette::Green);
  pay.onClick.Bind(dialog, &PickPrizeLoseDialog::OnContinueClicked);
  NodeBuilder payNode(pay.GetNode());
  Text(payNode.Child("Caption").Stretch(30, 0, 220, 0), "Continue for", 46, Color::White());
  payNode.Child("Coin").Anchor(AnchorPreset::Right, {-130, 0}).Size(54, 54).Panel(kGold, 27).Touchable(false);
  dialog.coinCostText =
      Text(payNode.Child("Cost").Anchor(AnchorPreset::Right, {-20, 0}).Size(100, 90), "", 50, Color::White());
  WideButton(panel.Child("Decline").AnchorBottom(50).Size(420, 120), "No thanks", TemplatePalette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildExit(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeExitDialog>();
  NodeBuilder panel = DialogPanel(root, "Leave now?", 1000);
  Text(panel.Child("Pitch").AnchorTop(160).Size(820, 120), "The jackpots are still waiting for you.", 46, kInk).wrap =
      true;
  dialog.rewardPath = BuildRewardPath(panel.Child("RewardPath").AnchorTop(320).Size(860, 260), true);
  WideButton(panel.Child("Resume").AnchorBottom(210).Size(520, 140), "Keep playing", TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeExitDialog::OnResumeClicked);
  WideButton(panel.Child("Leave").AnchorBottom(50).Size(520, 120), "Collect and leave", TemplatePalette::Grey)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildRewards(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeRewardsDialog>();
  NodeBuilder panel = DialogPanel(root, "Your prizes", 1000);
  BuildRewardRows(panel.Child("Rewards").AnchorTop(180).Size(820, 520), dialog);
  WideButton(panel.Child("Close").AnchorBottom(50).Size(420, 130), "Great!", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildTutorial(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeTutorialDialog>();
  NodeBuilder panel = DialogPanel(root, "How to play", 1200);
  const char* pages[] = {"Pick one card on each stage to win its prize.",
                         "Some cards hide an asteroid: pay to go on, or leave with nothing.",
                         "Jackpot stages are safe and show their prize ahead. Collect any time!"};
  const Color looks[] = {kCard, kTicket, kGold};
  for (std::size_t i = 0; i < std::size(pages); ++i) {
    NodeBuilder row =
        panel.Child("Page" + std::to_string(i + 1)).AnchorTop(200 + static_cast<float>(i) * 250).Size(820, 220);
    row.Panel(Color(1, 1, 1, 0.7F), 30);
    row.Child("Picture").Anchor(AnchorPreset::Left, {30, 0}).Size(120, 160).Panel(looks[i], 20, kViolet, 5);
    Text(row.Child("Text").Stretch(190, 20, 30, 20), pages[i], 42, kInk).wrap = true;
  }
  WideButton(panel.Child("Close").AnchorBottom(50).Size(480, 130), "Got it", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

// Three face-down cards, the middle one raised.
void BuildCardFan(NodeBuilder area) {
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

void BuildNewFeature(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeNewFeatureDialog>();
  NodeBuilder panel = DialogPanel(root, "New: Pick a prize!", 1000);
  BuildCardFan(panel.Child("Cards").AnchorTop(180).Size(800, 320));
  Text(panel.Child("Pitch").AnchorTop(540).Size(820, 150), "Pick cards, climb the stages and win jackpots.", 46, kInk)
      .wrap = true;
  WideButton(panel.Child("Confirm").AnchorBottom(60).Size(480, 140), "Cool!", TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeNewFeatureDialog::OnConfirmClicked);
}

void BuildReminder(NodeBuilder& root) {
  auto& dialog = root.Add<PickPrizeReminderDialog>();
  NodeBuilder panel = DialogPanel(root, "Your prizes are waiting", 1000);
  BuildCardFan(panel.Child("Cards").AnchorTop(180).Size(800, 320));
  Text(panel.Child("Pitch").AnchorTop(540).Size(820, 150), "A new pick-a-prize run is ready to play.", 46, kInk).wrap =
      true;
  WideButton(panel.Child("Go").AnchorBottom(60).Size(480, 140), "Go!", TemplatePalette::Green)
      .onClick.Bind(dialog, &PickPrizeReminderDialog::OnGoClicked);
}

}  // namespace

void RegisterPickPrizeTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(PickPrizeLandingDialog::Asset, BuildLanding);
  registry.Register(PickPrizeLoseDialog::Asset, BuildLose);
  registry.Register(PickPrizeExitDialog::Asset, BuildExit);
  registry.Register(PickPrizeRewardsDialog::Asset, BuildRewards);
  registry.Register(PickPrizeTutorialDialog::Asset, BuildTutorial);
  registry.Register(PickPrizeNewFeatureDialog::Asset, BuildNewFeature);
  registry.Register(PickPrizeReminderDialog::Asset, BuildReminder);
}

}  // namespace Vevidu::Game
