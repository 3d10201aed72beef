#include "features/ladders/dueljourney/DuelJourneyTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/ladders/dueljourney/DuelJourneyBossDefeatedDialog.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kNight(0.12F, 0.16F, 0.26F, 0.96F);
const Color kHeart(0.90F, 0.22F, 0.32F);
const Color kCoin(0.96F, 0.76F, 0.22F);
const Color kCoinRim(0.80F, 0.55F, 0.10F);
const Color kVideo(0.55F, 0.35F, 0.85F);
const Color kGiveUp(0.62F, 0.60F, 0.66F);
const Color kGold(1.0F, 0.84F, 0.35F);

TextLabel& Text(NodeBuilder node, const std::string& text, float size, Color color) {
  TextLabel& label = *node.Label<TextLabel>(text, size, color).Get<TextLabel>();
  label.bestFit = true;
  label.minSize = size / 3;
  label.maxSize = size;
  return label;
}

GameButton& WideButton(NodeBuilder node, const char* text, Color fill) {
  node.Panel(fill, 36).Button<GameButton>();
  Text(node.Child("Text").Stretch(20, 0, 20, 0), text, 50, Color::White());
  return *node.Get<GameButton>();
}

void BuildOutOfLives(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyOutOfLivesDialog>();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  NodeBuilder coins = root.Child("CoinHUD").Anchor(AnchorPreset::TopRight, {-40, -60}).Size(380, 96).Panel(kNight, 48);
  coins.Child("Icon").Anchor(AnchorPreset::Left).Size(96, 96).Panel(kCoin, 48, kCoinRim, 6);
  auto& widget = coins.Add<ResourceWidget>();
  widget.CurrencyLabel = Text(coins.Child("Amount").Stretch(110, 0, 30, 0), "0", 48, Color::White());
  dialog.coinWidget = widget;

  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(900, 1100).Panel(TemplatePalette::Panel, 48);
  Text(panel.Child("Header").StretchTop(150, 50), "Out of lives!", 68, TemplatePalette::Ink);
  NodeBuilder hearts = panel.Child("Hearts").AnchorTop(230).Size(800, 140);
  auto& row = hearts.Add<Engine::HorizontalLayoutGroup>();
  row.spacing = 24;
  row.childAlignment = Engine::TextAnchor::MiddleCenter;
  dialog.heartTemplate = hearts.Child("Heart").Size(120, 120).Panel(kHeart, 60).GetNode();
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 420, 60, 480), "Revive to keep your place on the ladder.", 42,
                         TemplatePalette::Ink);
  body.wrap = true;

  NodeBuilder play = panel.Child("Play").AnchorBottom(230).Size(620, 150);
  GameButton& pay = WideButton(play.Child("Button").Stretch(), "", TemplatePalette::Green);
  pay.onClick.Bind(dialog, &DuelJourneyOutOfLivesDialog::OnCoinsClicked);
  play.Child("Coin").Anchor(AnchorPreset::Left, {60, 0}).Size(80, 80).Panel(kCoin, 40, kCoinRim, 5);
  dialog.coinCostLabel.push_back(Text(play.Child("Cost").Stretch(160, 0, 40, 0), "", 56, Color::White()));
  dialog.playButtonContainer = play.GetNode();

  NodeBuilder rv = panel.Child("Video").AnchorBottom(230).Size(620, 150);
  WideButton(rv.Child("Button").Stretch(), "Watch a video", kVideo)
      .onClick.Bind(dialog, &DuelJourneyOutOfLivesDialog::OnVideoClicked);
  dialog.rvButtonContainer = rv.GetNode();

  WideButton(panel.Child("GiveUp").AnchorBottom(60).Size(520, 130), "Give up", kGiveUp)
      .onClick.Bind(dialog, &DuelJourneyOutOfLivesDialog::OnGiveUpClicked);
}

void BuildBossDefeated(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<DuelJourneyBossDefeatedDialog>();
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(900, 1200).Panel(TemplatePalette::Panel, 48);
  Text(panel.Child("Header").StretchTop(150, 50), "Boss defeated!", 68, TemplatePalette::Ink);
  dialog.bossContainer = panel.Child("Boss").AnchorTop(230).Size(460, 460).Panel(kGold, 40).GetNode();
  TextLabel& body = Text(panel.Child("Body").Stretch(60, 720, 60, 260), "", 42, TemplatePalette::Ink);
  body.wrap = true;
  dialog.bodyText = body;
  WideButton(panel.Child("Collection").AnchorBottom(60).Size(620, 140), "See collection", TemplatePalette::Green)
      .onClick.Bind(dialog, &DuelJourneyBossDefeatedDialog::GoToCollection);
  WideButton(panel.Child("Close").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(110, 110), "X", kGiveUp)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

void RegisterDuelJourneyTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(DuelJourneyOutOfLivesDialogParams::Asset, BuildOutOfLives);
  registry.Register(DuelJourneyBossDefeatedDialogParams::Asset, BuildBossDefeated);
}

}  // namespace Vevidu::Game
