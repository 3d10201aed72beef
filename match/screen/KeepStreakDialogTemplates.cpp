/*
 * Builds the node tree of the keep-streak dialog in code and registers it as a template. The
 * builder puts the dialog component on the root, then fills its references and binds its buttons
 * while it creates the children. Texts that depend on the streak start empty and are written by
 * the dialog's Show. The two ways to pay share one place on the panel, and Show decides which is
 * active.
 */
#include "match/screen/KeepStreakDialogTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "match/screen/KeepStreakDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/StreakTierLooks.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using TemplateParts::LocalizedText;

const Color kGem(0.35F, 0.80F, 0.95F);
const Color kVideo(0.98F, 0.74F, 0.20F);

// The flame behind the streak by rank, the first tier the content's keep-streak costs name first: each dark
// enough for the white count and caption at 5:1 or more.
const Color kFlames[] = {Color(0.70F, 0.32F, 0.04F), Color(0.70F, 0.16F, 0.10F), Color(0.62F, 0.13F, 0.42F)};

// This helper and WideButton return the component instead of the builder, because the caller
// stores it in the dialog or binds its click.
TextLabel& Text(NodeBuilder node, const std::string& text, float size, Color color) {
  return *node.Label<TextLabel>(text, size, color).Get<TextLabel>();
}

GameButton& WideButton(NodeBuilder& container, Color fill) {
  container.Panel(fill, 36).Button<GameButton>();
  return *container.Get<GameButton>();
}

void BuildKeepStreak(NodeBuilder& root) {
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(900, 1100).Panel(TemplatePalette::Panel, 40);
  auto& dialog = root.Add<KeepStreakDialog>();

  LocalizedText(panel.Child("Header").StretchTop(110, 50), "keepstreakdialog_header", 64, TemplatePalette::Ink);
  LocalizedText(panel.Child("Body").StretchTop(120, 160), "keepstreakdialog_body", 40, TemplatePalette::Ink);

  // The corner radius of 180 is half the side of 360, which makes the badge a disc. It ends at 330
  // + 360 = 690, just above the tier name at 700.
  NodeBuilder badge = panel.Child("Streak").AnchorTop(330).Size(360, 360);
  // Without a tier (a streak no cost covers) the plain badge shows.
  badge.Child("Plain").Stretch().Panel(TemplatePalette::Grey, 180).Touchable(false);
  auto& tiers = badge.Add<StateSwitch>();
  auto& looks = badge.Add<StreakTierLooks>();
  for (std::size_t rank = 0; rank < std::size(kFlames); ++rank) {
    // The position in Looks is the tier's rank, so the order of kFlames matters. Each look starts
    // inactive, which leaves the plain badge showing until a tier is set.
    looks.Looks.emplace_back(
        badge.Child("Tier" + std::to_string(rank)).Stretch().Panel(kFlames[rank], 180).Active(false).GetNode());
  }
  dialog.streakSwitch = tiers;
  // The count fills the disc from 30 down to 360 - 140 = 220, where the caption's box begins, so
  // the two do not overlap.
  dialog.streakText = {Text(badge.Child("Count").Stretch(0, 30, 0, 140), "", 120, Color::White())};
  // The caption's box has its corners inside the round disc, its text fitted to the box.
  LocalizedText(badge.Child("Caption").Stretch(40, 220, 40, 80), "keepstreakdialog_caption", 36, Color::White());
  // The tier's name under its flame.
  looks.NameLabel =
      TemplateParts::Text(panel.Child("TierName").AnchorTop(700).Size(800, 50), "", 40, TemplatePalette::Ink);

  // Same anchor and size as the video button below; a change to one needs the same change to the
  // other, or the offer shifts with the way of paying.
  NodeBuilder pay = panel.Child("PayButton").AnchorBottom(190).Size(620, 150);
  dialog.coinButtonContainer = pay.GetNode();
  GameButton& payButton = WideButton(pay, TemplatePalette::Green);
  payButton.onClick.Bind(dialog, &KeepStreakDialog::OnBuyClicked);
  // The right inset of 260 keeps the caption clear of the gem and the price, which sit at that end
  // of the button.
  LocalizedText(pay.Child("Text").Stretch(40, 0, 260, 0), "keepstreakdialog_keep", 52, Color::White());
  pay.Child("Gem").Anchor(AnchorPreset::Right, {-190, 0}).Size(64, 64).Panel(kGem, 32).Touchable(false);
  dialog.coinCostText = {
      Text(pay.Child("Cost").Anchor(AnchorPreset::Right, {-70, 0}).Size(140, 120), "", 56, Color::White())};

  // Starts inactive, so the gem button is the one showing until Show has checked for a video.
  NodeBuilder video = panel.Child("VideoButton").AnchorBottom(190).Size(620, 150).Active(false);
  dialog.rvButtonContainer = video.GetNode();
  GameButton& videoButton = WideButton(video, kVideo);
  videoButton.onClick.Bind(dialog, &KeepStreakDialog::OnRvClicked);
  LocalizedText(video.Child("Text").Stretch(20, 0, 20, 0), "keepstreakdialog_video", 46, TemplatePalette::Ink);

  NodeBuilder close = panel.Child("CloseButton").AnchorBottom(50).Size(360, 100);
  close.Panel(TemplatePalette::Grey, 30).Button<GameButton>();
  // Bound straight to Close, which answers false here because nothing has been paid.
  close.Get<GameButton>()->onClick.Bind(dialog, &KeepStreakDialog::Close);
  // A finger's tap about its centre, clear of the button above.
  TemplateParts::FingerTouchArea(close);
  LocalizedText(close.Child("Text").Stretch(10, 0, 10, 0), "rate_app_cancel_button", 40, Color::White());
}

}  // namespace

void RegisterKeepStreakDialogTemplates() {
  // The name has to equal the AssetName that KeepStreakDialogParameters sets, since the dialog is
  // asked for by that name.
  Engine::TemplateRegistry::Main().Register("UI/Dialogs/KeepStreakDialog", BuildKeepStreak);
}

}  // namespace Vevidu::Game
