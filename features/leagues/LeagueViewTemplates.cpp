// The leagues tab and the leagues HUD button, drawn in code.

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/RectMask.h"
#include "features/leagues/LeagueBoosterTier.h"
#include "features/leagues/LeagueHudButton.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueTemplateParts.h"
#include "features/leagues/LeagueView.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using namespace LeagueTemplateParts;
using Engine::AnchorPreset;
using TemplateParts::Button;
using TemplateParts::Label;

// Seven tiers fill the tab's width whole, so a centred tier or either end of
// the ladder never leaves a tier half cut at the strip's edges.
constexpr float kStripStep = 1080.0F / 7;
const Color kNextTier = Color::FromBytes(236, 232, 222);

GameButton& InfoButton(NodeBuilder parent, const char* name, const char* captionKey, float x) {
  NodeBuilder button = parent.Child(name).Anchor(AnchorPreset::Right, {x, 0}).Size(220, 100).Pivot(1, 0.5F);
  // Its taps reach a finger's height, short of the tier strip below.
  button.Panel(kBlue, 30).TouchArea(220, TemplateParts::kFingerSide);
  TemplateParts::LocalizedText(button.Child("Label").Stretch(), captionKey, 38, Color::White());
  return Button(button);
}

// The tiers side by side, each centred at its anchored x from the strip's left edge.
void BuildStrip(NodeBuilder area, LeagueView& view) {
  area.Panel(Palette::Panel, 0);
  area.Add<Engine::RectMask>();
  NodeBuilder strip = area.Child("Tiers").Anchor(AnchorPreset::Left).Pivot(0, 0.5F);
  strip.Size(kStripStep * static_cast<float>(kTiers.size()), 140);
  view.LeagueTiersContainer = strip.GetNode();
  float x = kStripStep / 2;
  for (const auto& [id, color] : kTiers) {
    NodeBuilder entry = strip.Child(id).Anchor(AnchorPreset::Left, {x, 0}).Size(120, 120).Pivot(0.5F, 0.5F);
    StateSwitch& states = States(entry, {{"prev", Palette::Grey}, {"current", color}, {"next", kNextTier}}, 60);
    // Each look writes the mark in the ink that reads on its own fill.
    const std::string initial = std::string(1, id[0]) + id[std::string(id).size() - 1];
    const Color fills[] = {Palette::Grey, color, kNextTier};
    for (std::size_t look = 0; look < states.Objects.size(); ++look) {
      NodeBuilder shown(*states.Objects[look].Objects.front());
      Label(shown.Child("Initial").Stretch(), initial, 40, InkOn(fills[look]));
    }
    view.LeagueTiers.emplace_back(states);
    x += kStripStep;
  }
}

void BuildLeagueView(NodeBuilder& root) {
  auto& view = root.Add<LeagueView>();
  root.Stretch().Image(kTableBackground);
  NodeBuilder header = root.Child("Header").StretchTop(300).Panel(Palette::Panel, 0);
  NodeBuilder icons = header.Child("LeagueIcons").Anchor(AnchorPreset::Left, {40, 0}).Size(220, 220).Pivot(0, 0.5F);
  for (const auto& [id, color] : kTiers) {
    NodeBuilder icon = icons.Child(id).Stretch().Panel(color, 110).Active(false);
    Label(icon.Child("Initial").Stretch(), std::string(1, id[0]), 110, InkOn(color));
    view.LeagueIcons.emplace_back(icon.GetNode());
  }
  TemplateParts::Localized(header.Child("Title").Stretch(290, 30, 40, 200), "league_title", 56, Palette::Ink,
                           Engine::Label::Alignment::MiddleLeft);
  view.RemainingTime = Label(header.Child("RemainingTime").Stretch(290, 110, 40, 130), "", 40, Palette::Grey,
                             Engine::Label::Alignment::MiddleLeft);
  NodeBuilder buttons = header.Child("Buttons").Stretch(290, 170, 30, 10);
  InfoButton(buttons, "TutorialButton", "piggybankdialog_help", 0)
      .onClick.Bind(view, &LeagueView::OnLeaguesTutorialClicked);
  InfoButton(buttons, "DivisionsButton", "lobby_tab_leagues", -240)
      .onClick.Bind(view, &LeagueView::OnDivisionsInfoClicked);
  GameButton& points = InfoButton(buttons, "PointsButton", "leagueview_points", -480);
  points.onClick.Bind(view, &LeagueView::OnPointsInfoClicked);
  NodeBuilder badge = NodeBuilder(points.GetNode()).Child("PointsBadge").Anchor(AnchorPreset::TopRight).Size(44, 44);
  view.PointsBadge = badge.Panel(Palette::Red, 22).Active(false).GetNode();

  BuildStrip(root.Child("TierStrip").StretchTop(160, 310), view);

  NodeBuilder booster = root.Child("Booster").Anchor(AnchorPreset::Top, {0, -480}).Size(940, 300).Pivot(0.5F, 1);
  view.LeagueBoosterTier = BuildBoosterTier(booster, true);
  NodeBuilder upsell = booster.Child("Upsell").Anchor(AnchorPreset::TopLeft, {12, -12}).Size(70, 70).Pivot(0, 1);
  // Its taps reach a finger's square, over the swatch it stands on.
  upsell.Panel(kPurple, 35);
  TemplateParts::FingerTouchArea(upsell);
  Label(upsell.Child("Label").Stretch(), "+", 50, Color::White());
  Button(upsell).onClick.Bind(view, &LeagueView::OnLeagueBoosterUpsellClicked);

  NodeBuilder table = root.Child("LeagueTable");
  BuildLeagueTable(table);
  view.LeaderboardContents = *table.Get<LeagueListView>();
  table.Stretch(0, 800, 0, 0);
  view.ScorePointsMessage = TemplateParts::Localized(table.Child("ScorePointsMessage").Stretch(60, 300, 60, 300),
                                                     "leagueview_score_points", 48, Palette::Grey)
                                .GetNode();
}

void BuildHudButton(NodeBuilder& root) {
  auto& button = root.Add<LeagueHudButton>();
  // As tall as the feature bar's cells: a finger's tap at the bar's scale. In the home tab's pills it fills its slot.
  root.Size(340, LeagueHudButton::BarCellSide).Panel(kPurple, 36);
  Button(root).onClick.Bind(button, &LeagueHudButton::OnLeaguesButtonClicked);
  NodeBuilder place = root.Child("Place").Anchor(AnchorPreset::Left, {16, 0}).Size(100, 100).Pivot(0, 0.5F);
  place.Panel(kGold, 50);
  button.Position = Label(place.Child("Position").Stretch(), "", 44, Palette::Ink);
  // The name over the time left, each in its half beside the place whatever the button's height (the bar's cell,
  // the home tab's pill), both shrinking to fit: a league's name runs longer in other languages.
  const auto half = [&root](const char* name, float bottom, float top, float size) -> TextLabel& {
    NodeBuilder node = root.Child(name).Stretch();
    node.GetNode().Rect().SetAnchors({0, bottom}, {1, top});
    node.GetNode().Rect().SetOffsetMin({130, bottom == 0 ? 12.0F : 0.0F});
    node.GetNode().Rect().SetOffsetMax({-12, top == 1 ? -12.0F : 0.0F});
    TextLabel& label = TemplateParts::Text(node, "", size, Color::White());
    label.alignment = Engine::Label::Alignment::MiddleLeft;
    return label;
  };
  button.LeagueLabel = half("LeagueLabel", 0.5F, 1, 36);
  button.RemainingTime = half("RemainingTime", 0, 0.5F, 30);
}

}  // namespace

void RegisterLeagueViewTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(LeagueView::Asset, BuildLeagueView);
  registry.Register(LeagueHudButton::Asset, BuildHudButton);
}

}  // namespace Vevidu::Game
