#include "features/achievements/screens/SeasonalAchievementTemplates.h"

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/achievements/screens/SeasonalAchievementListItem.h"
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

// Where the track's claim goes: the list's sequence, or the carousel's own claim.
enum class Host { List, Carousel };

StateSwitch& Switch(NodeBuilder& node, const std::vector<std::pair<std::string, Engine::Node*>>& states) {
  auto& states_ = node.Add<StateSwitch>();
  for (const auto& [name, shown] : states) states_.Objects.push_back({name, {*shown}});
  return states_;
}

// One tier's marker, standing on the bar's left end until the track places it.
SeasonalAchievementUI::RewardInfo Marker(NodeBuilder bar, SeasonalAchievementUI& track, const std::string& name,
                                         bool gems, Host host) {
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
  if (host == Host::List)
    claim.onClick.Bind(track, &SeasonalAchievementUI::OnClaimClicked);
  else
    claim.onClick.Bind(track, &SeasonalAchievementUI::OnCarouselClaimClicked);
  NodeBuilder done = states.Child("complete").Stretch().Panel(Palette::Green, kMarkerSize / 2).Active(false);
  LocalizedText(done.Child("Text").Stretch(8, 8, 8, 8), "account_save_avatar", 32, Color::White());
  info.stateSwitch =
      Switch(states, {{"default", &open.GetNode()}, {"claim", &reached.GetNode()}, {"complete", &done.GetNode()}});

  info.xpAmtLabel.emplace_back(
      Text(marker.Child("Reward").Anchor(AnchorPreset::Top, {0, 40}).Size(160, 46), "", 34, kSnow));
  info.goalAmtLabel.emplace_back(
      Text(marker.Child("Goal").Anchor(AnchorPreset::Bottom, {0, -36}).Size(160, 44), "", 32, kSnow));
  return info;
}

// The track over `root`: title, time left, the bar with its count and a marker per tier.
void BuildTrack(NodeBuilder& root, Host host, float height) {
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
  NodeBuilder bar = card.Child("Bar").Stretch(70, height * 0.5F, 120, height * 0.5F - 60).Panel(kTrack, 20);
  NodeBuilder fill = bar.Child("Fill").Stretch(4, 4, 4, 4).Image(Palette::Green).Touchable(false);
  fill.Filled(Engine::Image::FillMethod::Horizontal, 0, 0);
  track.progressBar = *fill.Get<Engine::Image>();
  // Beside the title, clear of the markers' labels.
  track.progressLabel =
      Text(card.Child("Count").Anchor(AnchorPreset::TopLeft, {400, -24}).Size(170, 60).Pivot(0, 1), "", 36, kSnow);
  for (int i = 0; i < kMarkers; ++i) {
    track.rewardInfos.push_back(Marker(bar, track, "Marker" + std::to_string(i), false, host));
    track.gemRewardInfos.push_back(Marker(bar, track, "GemMarker" + std::to_string(i), true, host));
  }
}

void BuildListTrack(NodeBuilder& root) { BuildTrack(root, Host::List, ListRowHeight - 30); }
void BuildCarouselTrack(NodeBuilder& root) { BuildTrack(root, Host::Carousel, 420); }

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
}

}  // namespace Vevidu::Game::SeasonalAchievementTemplates
