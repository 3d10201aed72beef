/*
 * Builds the cross-promotion dialog as a tree of nodes and hands its parts to an XPromoDialog
 * component. RegisterXPromoTemplates files BuildDialog in the main registry under the dialog's own
 * path constant. BuildDialog adds the component to the root first, then fills its fields as it
 * makes each child. Labels start empty and the picture starts inactive, so the tree gives only the
 * layout and the content has to be set afterwards. Both ways out, the button and the cross, are
 * bound to methods of that same component.
 */
#include "features/xpromo/XPromoTemplates.h"

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "features/xpromo/XPromoDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

const Color kSplashFrame = Color::FromBytes(200, 214, 230);

// Ends a label chain: Get finds the component that Label<TextLabel> has just put on the node, so
// call this only after Label.
TextLabel* LabelOf(NodeBuilder node) { return node.Get<TextLabel>(); }

// The splash at the top with the reward badge on its corner, the texts
// below, the reward line with its amount and icon, and the one button.
void BuildDialog(NodeBuilder& root) {
  NodeBuilder panel = DialogPanel(root, 960, 1500);
  auto& dialog = root.Add<XPromoDialog>();
  // The StretchTop pairs under the panel read as height, then distance from the top. The title
  // ends at 30 + 90 = 120 and the splash runs from 140 to 660, before HeaderText1 at 690. A taller
  // row means moving every row below it.
  dialog.TitleText = LabelOf(panel.Child("TitleText").StretchTop(90, 30).Label<TextLabel>("", 56, Palette::Ink));

  NodeBuilder splash = panel.Child("Splash").StretchTop(520, 140).Panel(kSplashFrame, 24);
  // Inactive and only 10 by 10, so the frame colour is all that shows until the node is activated.
  NodeBuilder image =
      splash.Child("Image").Anchor(AnchorPreset::Center).Size(10, 10).Image(Color::White()).Active(false);
  dialog.Image = image.Get<Engine::Image>();
  NodeBuilder badge =
      splash.Child("Badge").Anchor(AnchorPreset::TopRight, {-20, -20}).Size(300, 110).Panel(Palette::Red, 55);
  // The field takes the bare node, not a component, because no picture is added to this slot here.
  dialog.BadgeIconContainer =
      badge.Child("BadgeIconContainer").Anchor(AnchorPreset::Left, {50, 0}).Size(60, 60).GetNode();
  dialog.BadgeRewardAmount =
      LabelOf(badge.Child("BadgeRewardAmount").Stretch(95, 0, 15, 0).Label<TextLabel>("", 36, Color::White()));

  dialog.HeaderText1 = LabelOf(panel.Child("HeaderText1").StretchTop(80, 690).Label<TextLabel>("", 48, Palette::Ink));
  dialog.HeaderText2 = LabelOf(panel.Child("HeaderText2").StretchTop(120, 780).Label<TextLabel>("", 36, Palette::Grey));

  NodeBuilder reward = panel.Child("Reward").StretchTop(110, 930).Panel(Color::White(), 24);
  dialog.RewardPrefix = LabelOf(reward.Child("RewardPrefix")
                                    .Anchor(AnchorPreset::Left, {150, 0})
                                    .Size(260, 90)
                                    .Label<TextLabel>("", 36, Palette::Ink));
  dialog.InlineRewardAmount = LabelOf(reward.Child("InlineRewardAmount")
                                          .Anchor(AnchorPreset::Center, {-20, 0})
                                          .Size(200, 90)
                                          .Label<TextLabel>("", 44, Palette::Ink));
  dialog.InlineIconContainer =
      reward.Child("InlineIconContainer").Anchor(AnchorPreset::Center, {110, 0}).Size(70, 70).GetNode();
  // Mirrors RewardPrefix: same size, offset -150 against 150. Change both together to keep the row
  // balanced.
  dialog.RewardSuffix = LabelOf(reward.Child("RewardSuffix")
                                    .Anchor(AnchorPreset::Right, {-150, 0})
                                    .Size(260, 90)
                                    .Label<TextLabel>("", 36, Palette::Ink));
  dialog.RewardCTA = LabelOf(panel.Child("RewardCTA").StretchTop(80, 1060).Label<TextLabel>("", 36, Palette::Grey));

  NodeBuilder button = panel.Child("OkButton")
                           .AnchorBottom(60)
                           .Size(560, TemplateParts::kFingerSide)
                           .Panel(Palette::Green, 28)
                           .Button<GameButton>();
  dialog.ButtonText = LabelOf(button.Child("ButtonText").Stretch().Label<TextLabel>("", 48));
  // Get works here because the chain above has already added the GameButton.
  button.Get<GameButton>()->onClick.Bind(dialog, &XPromoDialog::OnOkClicked);

  TemplateParts::CloseCross(panel).onClick.Bind(dialog, &XPromoDialog::Close);
}

}  // namespace

void RegisterXPromoTemplates() {
  Engine::TemplateRegistry::Main().Register(XPromoDialog::DefaultAssetPath, BuildDialog);
}

}  // namespace Vevidu::Game
