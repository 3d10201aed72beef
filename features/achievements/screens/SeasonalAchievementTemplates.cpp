#include "features/achievements/screens/SeasonalAchievementTemplates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/screens/SeasonalAchievementListItem.h"
#include "features/achievements/screens/SeasonalAchievementReminderDialog.h"
#include "features/achievements/screens/SeasonalAchievementStartingDialog.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game::SeasonalAchievementTemplates {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::DialogPanel;
using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideCaptionButton;
namespace Palette = TemplatePalette;

constexpr int kMarkers = 3;
constexpr float kMarkerSize = 110;
const Color kSeason(0.16F, 0.36F, 0.52F);
const Color kTrack(0.10F, 0.22F, 0.34F);
const Color kSnow(0.92F, 0.97F, 1.0F);
const Color kGem(0.35F, 0.75F, 0.95F);
const Color kChests[] = {Color::FromBytes(150, 100, 60), Color::FromBytes(190, 195, 205),
                         Color::FromBytes(240, 190, 60)};
// The icon our coins' template names: every tier of our seasons pays coins.
constexpr const char* kCoinIcon = "UI/Icons/Resource/Coins";

// Where the track's claim goes: the list's sequence, or the carousel's own claim.
enum class Host { List, Carousel };

// A state named more than once shows each of its nodes.
StateSwitch& Switch(NodeBuilder& node, const std::vector<std::pair<std::string, Engine::Node*>>& states) {
  auto& states_ = node.Add<StateSwitch>();
  for (const auto& state : states) {
    const std::string& name = state.first;
    Engine::Node* shown = state.second;
    const auto same = std::find_if(states_.Objects.begin(), states_.Objects.end(),
                                   [&name](const StateSwitchObjects& entry) { return entry.Name == name; });
    if (same != states_.Objects.end())
      same->Objects.emplace_back(*shown);
    else
      states_.Objects.push_back({name, {*shown}});
  }
  return states_;
}

// A copy of the coins' icon filling `slot`; none while the icons are not registered.
void CoinIcon(NodeBuilder slot) {
  const Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  if (registry.Has(kCoinIcon)) Engine::Node::Clone(*registry.Build(kCoinIcon), &slot.GetNode());
}

// One tier's marker, standing on the bar's left end until the track places it. `drawnScale` is the scale the
// track is drawn at, which shrinks its touch areas with it.
SeasonalAchievementUI::RewardInfo Marker(NodeBuilder bar, SeasonalAchievementUI& track, const std::string& name,
                                         bool gems, Host host, float drawnScale) {
  SeasonalAchievementUI::RewardInfo info;
  NodeBuilder marker = bar.Child(name).Anchor(AnchorPreset::Left).Size(kMarkerSize, kMarkerSize);
  info.container = marker.GetNode();

  NodeBuilder chest = marker.Child("Chest").Stretch();
  std::vector<std::pair<std::string, Engine::Node*>> looks;
  for (int tier = 0; tier < kMarkers; ++tier) {
    NodeBuilder look = chest.Child("Tier" + std::to_string(tier)).Stretch().Active(false);
    look.Panel(gems ? kGem : kChests[tier], kMarkerSize / 2, Color::White(), 4);
    looks.emplace_back(std::to_string(tier), &look.GetNode());
  }
  info.chestStateSwitch = Switch(chest, looks);
  info.xpIcon = chest.GetNode();

  NodeBuilder states = marker.Child("States").Stretch();
  NodeBuilder open = states.Child("default").Stretch().Active(false);
  NodeBuilder reached = states.Child("claim").Anchor(AnchorPreset::Center).Size(170, 80).Active(false);
  GameButton& claim = WideCaptionButton(reached, "ranking_challenge_claim", Palette::Green);
  // Drawn on its marker's disc, it takes its taps a finger's tap high on the screen, whatever the track's scale.
  reached.TouchArea(TemplateParts::kFingerSide / drawnScale, TemplateParts::kFingerSide / drawnScale);
  if (host == Host::List)
    claim.onClick.Bind(track, &SeasonalAchievementUI::OnClaimClicked);
  else
    claim.onClick.Bind(track, &SeasonalAchievementUI::OnCarouselClaimClicked);
  NodeBuilder done = states.Child("complete").Stretch().Panel(Palette::Green, kMarkerSize / 2).Active(false);
  LocalizedText(done.Child("Text").Stretch(8, 8, 8, 8), "account_save_avatar", 32, Color::White());
  // The coins' badge is drawn for a side of 60 or more. A passed tier shows no reward.
  NodeBuilder reward = marker.Child("Reward").Anchor(AnchorPreset::Top, {0, 54}).Size(150, 60);
  CoinIcon(reward.Child("Icon").Anchor(AnchorPreset::Left).Size(60, 60));
  info.xpAmtLabel.emplace_back(
      TemplateParts::Label(reward.Child("Amount").Stretch(66, 0, 0, 0), 40, kSnow, TemplateParts::Align::MiddleLeft));
  info.stateSwitch = Switch(states, {{"default", &open.GetNode()},
                                     {"default", &reward.GetNode()},
                                     {"claim", &reached.GetNode()},
                                     {"claim", &reward.GetNode()},
                                     {"complete", &done.GetNode()}});
  info.goalAmtLabel.emplace_back(
      Text(marker.Child("Goal").Anchor(AnchorPreset::Bottom, {0, -36}).Size(160, 44), "", 32, kSnow));
  return info;
}

// The track over `root`: title, time left, the bar with its count and a marker per tier.
// The bar's top stands `barTop` below the card's: low enough that the rewards above the markers clear the title.
void BuildTrack(NodeBuilder& root, Host host, float height, float barTop, float drawnScale = 1) {
  root.Size(1040, height);
  auto& track = root.Add<SeasonalAchievementUI>();
  NodeBuilder card = root.Child("Card").Stretch(20, 10, 20, 10).Panel(kSeason, 34, kSnow, 3);
  LocalizedText(card.Child("Title").Anchor(AnchorPreset::TopLeft, {40, -20}).Size(340, 70).Pivot(0, 1),
                "seasonalachievementui_title", 46, Color::White());
  // The time left stands in one column at the right, its caption above it, so that the count beside the title
  // keeps clear of it on a carousel's page as narrow as 900.
  LocalizedText(card.Child("EndsCaption").Anchor(AnchorPreset::TopRight, {-40, -6}).Size(210, 36).Pivot(1, 1),
                "ranking_challenge_time_left", 28, kSnow);
  track.expiresInLabel =
      Text(card.Child("EndsIn").Anchor(AnchorPreset::TopRight, {-40, -42}).Size(210, 48).Pivot(1, 1), "", 38, kSnow);
  NodeBuilder bar = card.Child("Bar").Stretch(70, barTop, 120, height - 20 - barTop - 40).Panel(kTrack, 20);
  NodeBuilder fill = bar.Child("Fill").Stretch(4, 4, 4, 4).Image(Palette::Green).Touchable(false);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  track.progressBar = *fill.Get<Engine::Image>();
  // Beside the title, clear of the markers' labels.
  track.progressLabel =
      Text(card.Child("Count").Anchor(AnchorPreset::TopLeft, {400, -24}).Size(170, 60).Pivot(0, 1), "", 36, kSnow);
  for (int i = 0; i < kMarkers; ++i) {
    track.rewardInfos.push_back(Marker(bar, track, "Marker" + std::to_string(i), false, host, drawnScale));
    track.gemRewardInfos.push_back(Marker(bar, track, "GemMarker" + std::to_string(i), true, host, drawnScale));
  }
}

// The list's card is 310 high: the rewards over the markers stand from 106, below the title's 90.
void BuildListTrack(NodeBuilder& root) { BuildTrack(root, Host::List, ListRowHeight - 30, 195); }
void BuildScaledCarouselTrack(NodeBuilder& root, float drawnScale) {
  BuildTrack(root, Host::Carousel, 420, 210, drawnScale);
}
void BuildCarouselTrack(NodeBuilder& root) { BuildScaledCarouselTrack(root, 1); }

// "x<amount>" just after the coins' icon.
TextLabel& RewardAmount(NodeBuilder reward) {
  CoinIcon(reward.Child("Icon").Anchor(AnchorPreset::Left, {0, 0}).Size(80, 80));
  return TemplateParts::Label(reward.Child("Amount").Stretch(96, 0, 0, 0), 48, Color::White(),
                              TemplateParts::Align::MiddleLeft);
}

// A close cross a finger finds at every size: 48 dp is 144 units of the canvas's 1080 width.
void CloseButton(NodeBuilder& panel, BaseDialog& dialog) {
  GameButton& close = TemplateParts::CloseCross(panel);
  NodeBuilder(close.GetNode()).Size(150, 150);
  close.onClick.Bind(dialog, &BaseDialog::Close);
}

// One tier's row: its chest (or gem) look, the points that reach it and its reward in either look.
void TierRow(NodeBuilder rows, SeasonalAchievementStartingDialog& dialog, int tier,
             std::vector<Engine::Node*>& chestLooks, std::vector<Engine::Node*>& gemLooks) {
  NodeBuilder row = rows.Child("Tier" + std::to_string(tier)).AnchorTop(static_cast<float>(tier) * 170).Size(820, 150);
  row.Panel(kTrack, 30).Touchable(false);
  dialog.tierContainers.emplace_back(row.GetNode());
  NodeBuilder chest = row.Child("Chest").Anchor(AnchorPreset::Left, {24, 0}).Size(110, 110);
  chest.Panel(kChests[tier % kMarkers], 54, Color::White(), 4);
  NodeBuilder gem = row.Child("Gem").Anchor(AnchorPreset::Left, {24, 0}).Size(110, 110).Active(false);
  gem.Panel(kGem, 54, Color::White(), 4);
  LocalizedText(row.Child("GoalCaption").Anchor(AnchorPreset::TopLeft, {170, -14}).Size(260, 50).Pivot(0, 1),
                "seasonalachievementstartingdialog_goal", 32, kSnow);
  dialog.pointsLabels.emplace_back(
      Text(row.Child("Points").Anchor(AnchorPreset::BottomLeft, {170, 14}).Size(260, 70).Pivot(0, 0), "", 52,
           Color::White()));
  NodeBuilder xp = row.Child("XpReward").Anchor(AnchorPreset::Right, {-30, 0}).Size(300, 90);
  dialog.xpRewardLabels.emplace_back(RewardAmount(xp));
  NodeBuilder gems = row.Child("GemReward").Anchor(AnchorPreset::Right, {-30, 0}).Size(300, 90).Active(false);
  dialog.gemRewardLabels.emplace_back(RewardAmount(gems));
  chestLooks.insert(chestLooks.end(), {&chest.GetNode(), &xp.GetNode()});
  gemLooks.insert(gemLooks.end(), {&gem.GetNode(), &gems.GetNode()});
}

NodeBuilder SeasonPanel(NodeBuilder& root, const char* titleKey, float height) {
  root.Stretch();
  NodeBuilder panel =
      DialogPanel(root, 960, height, {.fill = kSeason, .radius = 48, .outline = kSnow, .outlineWidth = 6});
  // Narrower than the panel, clear of the close cross in its corner.
  LocalizedText(panel.Child("Title").AnchorTop(50).Size(600, 110), titleKey, 64, Color::White());
  return panel;
}

// "Ends in" and the time left, side by side in one row.
TextLabel& TimeLeft(NodeBuilder row) {
  LocalizedText(row.Child("Caption").Stretch(0, 0, 380, 0), "ranking_challenge_time_left", 40, kSnow);
  return Text(row.Child("Time").Stretch(340, 0, 0, 0), "", 48, Color::White());
}

void BuildStartingDialog(NodeBuilder& root) {
  auto& dialog = root.Add<SeasonalAchievementStartingDialog>();
  NodeBuilder panel = SeasonPanel(root, "seasonalachievementstartingdialog_title", 1220);
  CloseButton(panel, dialog);
  LocalizedText(panel.Child("Body").AnchorTop(180).Size(820, 130), "seasonalachievementstartingdialog_body", 42, kSnow)
      .wrap = true;
  dialog.timerLabel = TimeLeft(panel.Child("TimeLeft").AnchorTop(330).Size(720, 70));
  NodeBuilder rows = panel.Child("Tiers").AnchorTop(440).Size(820, 3 * 170);
  std::vector<Engine::Node*> chestLooks;
  std::vector<Engine::Node*> gemLooks;
  for (int tier = 0; tier < kMarkers; ++tier) TierRow(rows, dialog, tier, chestLooks, gemLooks);
  auto& looks = rows.Add<StateSwitch>();
  looks.Objects.push_back({"chests", {}});
  looks.Objects.push_back({"gems", {}});
  for (Engine::Node* look : chestLooks) looks.Objects[0].Objects.emplace_back(*look);
  for (Engine::Node* look : gemLooks) looks.Objects[1].Objects.emplace_back(*look);
  dialog.stateSwitch = looks;
  WideCaptionButton(panel.Child("Play").AnchorBottom(60).Size(560, 150), "play_now", Palette::Green)
      .onClick.Bind(dialog, &SeasonalAchievementStartingDialog::OnPlayNowClicked);
}

void BuildReminderDialog(NodeBuilder& root) {
  auto& dialog = root.Add<SeasonalAchievementReminderDialog>();
  NodeBuilder panel = SeasonPanel(root, "seasonalachievementreminderdialog_title", 960);
  LocalizedText(panel.Child("Body").AnchorTop(180).Size(820, 130), "seasonalachievementreminderdialog_body", 42, kSnow)
      .wrap = true;
  // The season's track as the carousel draws it, claims and all, scaled to the panel.
  constexpr float kTrackScale = 0.9F;
  NodeBuilder track = panel.Child("Track").AnchorTop(330).Size(1040, 420).Scale(kTrackScale);
  BuildScaledCarouselTrack(track, kTrackScale);
  dialog.ui = *track.Get<SeasonalAchievementUI>();
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(480, 150), "close", Palette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

SeasonalAchievementListItem& BuildListRow(NodeBuilder& row) {
  auto& item = row.Add<SeasonalAchievementListItem>();
  item.cellSize = ListRowHeight;
  return item;
}

void Register() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(ListTrackAsset, BuildListTrack);
  registry.Register(CarouselTrackAsset, BuildCarouselTrack);
  registry.Register(StartingDialogAsset, BuildStartingDialog);
  registry.Register(ReminderDialogAsset, BuildReminderDialog);
}

}  // namespace Vevidu::Game::SeasonalAchievementTemplates
