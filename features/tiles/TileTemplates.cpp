#include "features/tiles/TileTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/tiles/CollectionHelpDialog.h"
#include "features/tiles/NewTilesDialog.h"
#include "features/tiles/TileDialogTemplates.h"
#include "features/tiles/TileOutOfResourceDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kTileFace(0.98F, 0.86F, 0.35F);

using TemplateParts::Text;
using TemplateParts::WideButton;

// The tile dialogs' panel, rounder than most.
NodeBuilder Panel(NodeBuilder& root, float height) {
  root.Stretch();
  return TemplateParts::DialogPanel(root, 960, height, {.radius = 48});
}

// A placeholder card face: a rounded tile with a star, standing for a style.
void DrawTile(NodeBuilder box) {
  box.Panel(kTileFace, 24, TemplatePalette::GoldBand, 8).Touchable(false);
  Text(box.Child("Mark").Stretch(10, 10, 10, 10), "*", 110, TemplatePalette::GoldBand);
}

void BuildOutOfResource(NodeBuilder& root) {
  auto& dialog = root.Add<TileOutOfResourceDialog>();
  NodeBuilder panel = Panel(root, 900);
  Text(panel.Child("Title").StretchTop(120, 40), "Not enough", 72, TemplatePalette::Ink);
  DrawTile(panel.Child("Tile").AnchorTop(190).Size(200, 260));
  TextLabel& body = Text(panel.Child("Body").StretchTop(100, 465), "Play matches to earn more tile currency.", 44,
                         TemplatePalette::Ink);
  body.wrap = true;
  WideButton(panel.Child("Play").AnchorBottom(190).Size(480, 130), "Play", TemplatePalette::Green)
      .onClick.Bind(dialog, &TileOutOfResourceDialog::OnPlayClicked);
  WideButton(panel.Child("Close").AnchorBottom(40).Size(480, 120), "Not now", TemplatePalette::Ink)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildCollectionHelp(NodeBuilder& root) {
  auto& dialog = root.Add<CollectionHelpDialog>();
  NodeBuilder panel = Panel(root, 1300);
  Text(panel.Child("Title").StretchTop(120, 40), "Collection level", 72, TemplatePalette::Ink);
  TextLabel& intro =
      Text(panel.Child("Intro").StretchTop(140, 170),
           "Unlock and upgrade tiles to raise your collection level and earn rewards.", 40, TemplatePalette::Ink);
  intro.wrap = true;
  constexpr const char* kRows[] = {"Unlock", "Upgrade1", "Upgrade2", "Upgrade3"};
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    const float top = 340 + static_cast<float>(i) * 200;
    NodeBuilder row = panel.Child(kRows[i]).AnchorTop(top).Size(860, 170).Panel(Color(1, 1, 1, 0.7F), 30);
    DrawTile(row.Child("Tile").Anchor(AnchorPreset::Left, {80, 0}).Size(100, 130));
    const std::string caption = i == 0 ? "Unlock a tile" : "-";
    TextLabel& name = Text(row.Child("Caption").Stretch(180, 20, 220, 20), caption, 42, TemplatePalette::Ink);
    if (i > 0) dialog.LevelNames.emplace_back(name);
    dialog.BuyUpgradeAmounts.emplace_back(Text(
        row.Child("Amount").Anchor(AnchorPreset::Right, {-110, 0}).Size(180, 100), "-", 50, TemplatePalette::GoldBand));
  }
  WideButton(panel.Child("Close").AnchorBottom(50).Size(480, 130), "Got it", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildNewTiles(NodeBuilder& root) {
  auto& dialog = root.Add<NewTilesDialog>();
  NodeBuilder panel = Panel(root, 900);
  Text(panel.Child("Title").StretchTop(120, 40), "New tiles!", 72, TemplatePalette::Ink);
  for (int i = 0; i < 3; ++i) {
    DrawTile(
        panel.Child("Tile" + std::to_string(i)).Anchor(AnchorPreset::Center, {(i - 1) * 240.0F, -60}).Size(200, 260));
  }
  WideButton(panel.Child("Close").AnchorBottom(50).Size(480, 130), "Great", TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

void RegisterTileTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(TileOutOfResourceDialogParameters::Asset, BuildOutOfResource);
  registry.Register(CollectionHelpDialogParameters::Asset, BuildCollectionHelp);
  registry.Register(NewTilesDialogParams::Asset, BuildNewTiles);
  RegisterTileDialogTemplates();
}

}  // namespace Vevidu::Game
