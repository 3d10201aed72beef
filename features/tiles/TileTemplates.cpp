/*
 * Builds the node trees of three tile dialogs in code and registers each under the asset name its
 * parameters carry. A builder puts the dialog component on the root, lays out a panel with its
 * texts and tiles, and binds the buttons to that component. The help builder also collects labels
 * into the dialog's lists, whose order the dialog depends on when it fills them in. Registration
 * has to come before the first of these dialogs is displayed.
 */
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

using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideCaptionButton;

// The tile dialogs' panel, rounder than most.
NodeBuilder Panel(NodeBuilder& root, float height) {
  // The root fills the screen while the panel keeps a fixed width of 960, so only the height
  // differs between the dialogs.
  root.Stretch();
  return TemplateParts::DialogPanel(root, 960, height, {.radius = 48});
}

// A placeholder card face: a rounded tile with a star, standing for a style.
void DrawTile(NodeBuilder box) {
  // The card is decoration, so it is kept from taking touches.
  box.Panel(kTileFace, 24, TemplatePalette::GoldBand, 8).Touchable(false);
  Text(box.Child("Mark").Stretch(10, 10, 10, 10), "*", 110, kTileGoldInk);
}

void BuildOutOfResource(NodeBuilder& root) {
  auto& dialog = root.Add<TileOutOfResourceDialog>();
  NodeBuilder panel = Panel(root, 900);
  LocalizedText(panel.Child("Title").StretchTop(120, 40), "oor_header", 72, TemplatePalette::Ink);
  DrawTile(panel.Child("Tile").AnchorTop(190).Size(200, 260));
  TextLabel& body =
      LocalizedText(panel.Child("Body").StretchTop(100, 450), "tileoutofresourcedialog_body", 44, TemplatePalette::Ink);
  body.wrap = true;
  // Play sits 160 units higher than Close (200 against 40), which is the room the lower button's
  // height must fit in.
  WideCaptionButton(panel.Child("Play").AnchorBottom(200).Size(480, TemplateParts::kFingerSide),
                    "ranking_challenge_play", TemplatePalette::Green)
      .onClick.Bind(dialog, &TileOutOfResourceDialog::OnPlayClicked);
  // The member pointer names the base class, but Close is virtual, so the prompt's own override
  // still runs and completes its promise.
  WideCaptionButton(panel.Child("Close").AnchorBottom(40).Size(480, TemplateParts::kFingerSide), "soft_prompt_not_now",
                    TemplatePalette::Ink)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildCollectionHelp(NodeBuilder& root) {
  auto& dialog = root.Add<CollectionHelpDialog>();
  NodeBuilder panel = Panel(root, 1340);
  LocalizedText(panel.Child("Title").StretchTop(120, 40), "collectionhelpdialog_title", 72, TemplatePalette::Ink);
  TextLabel& intro =
      LocalizedText(panel.Child("Intro").StretchTop(140, 170), "collectionhelpdialog_intro", 40, TemplatePalette::Ink);
  intro.wrap = true;
  // These are node names, and their order is the order of the dialog's lists: the purchase first,
  // then the upgrades from lowest to highest.
  constexpr const char* kRows[] = {"Unlock", "Upgrade1", "Upgrade2", "Upgrade3"};
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    // The rows start at 340, 540, 740 and 940. Each is 170 high, which leaves a gap of 30, and the
    // last ends at 1110 in a panel of 1340, above the button.
    const float top = 340 + static_cast<float>(i) * 200;
    NodeBuilder row = panel.Child(kRows[i]).AnchorTop(top).Size(860, 170).Panel(Color(1, 1, 1, 0.7F), 30);
    DrawTile(row.Child("Tile").Anchor(AnchorPreset::Left, {80, 0}).Size(100, 130));
    // The wide margin of 290 on the right keeps a long caption clear of the level mark and the
    // amount.
    NodeBuilder caption = row.Child("Caption").Stretch(165, 20, 290, 20);
    // The upgrade rows' names come from the tuning.
    TextLabel& name = i == 0 ? LocalizedText(caption, "collectionhelpdialog_unlock", 38, TemplatePalette::Ink)
                             : Text(caption, "-", 38, TemplatePalette::Ink);
    // The purchase row is left out, so this list runs one behind the rows: LevelNames[0] belongs
    // to Upgrade1.
    if (i > 0) dialog.LevelNames.emplace_back(name);
    // The gain stands beside the collection level's gold mark, as the level's counter shows it.
    row.Child("LevelMark")
        .Anchor(AnchorPreset::Right, {-225, 0})
        .Size(60, 60)
        .Panel(TemplatePalette::Gold, 30, TemplatePalette::GoldBand, 5)
        .Touchable(false);
    // Here every row adds an entry, so the index equals the row's: 0 is the gain of buying and 1
    // to 3 are the upgrades. The dash stands until the dialog writes the real amount.
    dialog.BuyUpgradeAmounts.emplace_back(
        Text(row.Child("Amount").Anchor(AnchorPreset::Right, {-95, 0}).Size(150, 100), "-", 50, TemplatePalette::Ink));
  }
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(480, TemplateParts::kFingerSide), "skip_it_intro_ok",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

void BuildNewTiles(NodeBuilder& root) {
  auto& dialog = root.Add<NewTilesDialog>();
  NodeBuilder panel = Panel(root, 900);
  LocalizedText(panel.Child("Title").StretchTop(120, 40), "newtilesdialog_title", 72, TemplatePalette::Ink);
  // The offsets come out as -240, 0 and 240, which centres the middle tile and leaves 40 between
  // tiles that are 200 wide.
  for (int i = 0; i < 3; ++i) {
    DrawTile(
        panel.Child("Tile" + std::to_string(i)).Anchor(AnchorPreset::Center, {(i - 1) * 240.0F, -60}).Size(200, 260));
  }
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(480, 130), "achievementsnewfeaturedialog_ok",
                    TemplatePalette::Green)
      .onClick.Bind(static_cast<BaseDialog&>(dialog), &BaseDialog::Close);
}

}  // namespace

void RegisterTileTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // The same Asset constant sets AssetName in the parameters, so the registered name and the
  // requested one cannot drift apart.
  registry.Register(TileOutOfResourceDialogParameters::Asset, BuildOutOfResource);
  registry.Register(CollectionHelpDialogParameters::Asset, BuildCollectionHelp);
  registry.Register(NewTilesDialogParams::Asset, BuildNewTiles);
  RegisterTileDialogTemplates();
}

}  // namespace Vevidu::Game
