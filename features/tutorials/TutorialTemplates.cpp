/*
 * Builds the node trees of the level-up dialog and the tutorial overlay, and hands their builder
 * functions to the template registry under asset names. Each builder stretches the root, adds the
 * component that runs the screen, then creates the child nodes and stores references to them in
 * that component's fields, so the component never has to search for its parts. Labels whose text
 * depends on the game start empty, while fixed captions get a localization key at once. The small
 * builders above them each make one reusable piece and fill in the component that goes with it.
 */
#include "features/tutorials/TutorialTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/TapHint.h"
#include "features/tutorials/FtueDialogTemplates.h"
#include "features/tutorials/LevelUpDialog.h"
#include "features/tutorials/TutorialGesture.h"
#include "features/tutorials/TutorialOverlay.h"
#include "features/tutorials/TutorialTextLayout.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/RewardItemTemplates.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// Deep enough that the emphasis in an overlay's text reads on it (5:1).
const Color kNight(0.06F, 0.08F, 0.14F, 0.96F);
const Color kGold(1.0F, 0.84F, 0.35F);
const Color kGoldBand(0.80F, 0.55F, 0.10F);
// Three slots of 260 with two gaps of 30 take 840 of the rewards row's 900. A fourth would need
// 1130, so raising this means resizing the row or the items.
constexpr int LevelUpRewardSlots = 3;

using TemplateParts::LocalizedText;
using TemplateParts::Text;
using TemplateParts::WideCaptionButton;

// Returns the widget so that the dialog can keep it. The amount label starts empty, and the one
// icon node serves as image, rectangle and doober marker alike.
ResourceWidget& CoinCounter(NodeBuilder root) {
  // Low enough to clear a tall phone's camera cut-out (32 dp).
  NodeBuilder counter = root.Child("CoinWidget").Anchor(AnchorPreset::TopRight, {-40, -110}).Size(380, 96);
  // A radius of 48 is half the height of 96, which rounds both ends fully. The gold icon uses the
  // same radius on a 96 square and comes out as a disc.
  counter.Panel(kNight, 48);
  auto& widget = counter.Add<ResourceWidget>();
  NodeBuilder icon = counter.Child("Icon").Anchor(AnchorPreset::Left).Size(96, 96).Panel(kGold, 48, kGoldBand, 6);
  widget.Icon = *icon.Get<Engine::Image>();
  widget.IconRt = icon.GetNode();
  widget.DooberMarker = icon.GetNode();
  // The left inset of 110 clears the icon, which is 96 wide, by 14.
  widget.CurrencyLabel = Text(counter.Child("Amount").Stretch(110, 0, 30, 0), "", 48, Color::White());
  return widget;
}

void BuildLevelUp(NodeBuilder& root) {
  root.Stretch();
  auto& dialog = root.Add<LevelUpDialog>();
  // Covers the whole root and takes touches, so a tap beside the panel lands here and not on the
  // screen behind.
  root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true);
  dialog.CoinWidget = CoinCounter(root);
  NodeBuilder panel =
      root.Child("Panel").Anchor(AnchorPreset::Center).Size(960, 1200).Panel(TemplatePalette::Panel, 48);
  LocalizedText(panel.Child("Title").StretchTop(140, 40), "levelupdialog_title", 84, TemplatePalette::Ink);
  NodeBuilder badge = panel.Child("LevelBadge").AnchorTop(200).Size(240, 240).Panel(kGold, 120, kGoldBand, 10);
  dialog.LevelLabel = Text(badge.Child("Level").Stretch(20, 20, 20, 20), "", 110, TemplatePalette::Ink);
  // The profile widget comes from its own template, so that template must be registered before
  // this builder runs. The built node is cloned into the panel, and the anchor and size below go
  // to the clone.
  Engine::Node& profile =
      Engine::Node::Clone(*Engine::TemplateRegistry::Main().Build("UI/Widgets/PlayerProfileWidget"), &panel.GetNode());
  NodeBuilder(profile).AnchorTop(470).Size(880, 240);
  dialog.ProfileWidget = *profile.GetComponent<PlayerProfileWidget>();
  NodeBuilder row = panel.Child("Rewards").AnchorTop(740).Size(900, 260);
  auto& layout = row.Add<Engine::HorizontalLayoutGroup>();
  layout.spacing = 30;
  layout.childAlignment = Engine::TextAnchor::MiddleCenter;
  for (int i = 0; i < LevelUpRewardSlots; ++i) {
    NodeBuilder item = row.Child("Reward" + std::to_string(i)).Size(260, 260);
    // Slots are appended from left to right, so an index in RewardItems is also the position in
    // the row.
    dialog.RewardItems.emplace_back(BuildChestOpenedRewardItem(item, {.width = 260, .height = 260, .header = true}));
  }
  WideCaptionButton(panel.Child("Close").AnchorBottom(50).Size(520, TemplateParts::kFingerSide),
                    "turnprogresschest_collect", TemplatePalette::Green)
      .onClick.Bind(dialog, &LevelUpDialog::OnCloseClicked);
}

// ---- Tutorial overlay ----------------------------------------------------

struct Placement {
  const char* name;
  AnchorPreset anchor;
  float y;
};

// Builds one text box with its button and adds it to the overlay's NarrativeLayouts. The
// placement's name goes to both the node and the component, so the two stay equal.
void BuildTextLayout(NodeBuilder& overlay, TutorialOverlay& widget, const Placement& placement) {
  NodeBuilder layout = overlay.Child(placement.name).Anchor(placement.anchor, {0, placement.y}).Size(960, 460);
  // The layout starts hidden. Group has to come before the Get of the CanvasGroup below, whose
  // result is dereferenced straight away; the same holds for the button.
  layout.Active(false).Group(1, true, true);
  auto& text = layout.Add<TutorialTextLayout>();
  text.Name = placement.name;
  text.Container = *layout.Get<Engine::CanvasGroup>();
  // The bottom inset leaves room for the button, which is kFingerSide high and sits on the lower
  // edge, plus a gap of 16.
  NodeBuilder box = layout.Child("Box").Stretch(0, 0, 0, TemplateParts::kFingerSide + 16).Panel(kNight, 40, kGold, 4);
  TextLabel& body = Text(box.Child("Text").Stretch(40, 30, 40, 30), "", 46, Color::White());
  body.wrap = true;
  text.Text = body;
  NodeBuilder button =
      layout.Child("ContinueButton").AnchorBottom(0).Size(420, TemplateParts::kFingerSide).Group(1, true, true);
  text.ContinueButton = *button.Get<Engine::CanvasGroup>();
  GameButton& tap = WideCaptionButton(button, "ranking_challenge_continue", TemplatePalette::Green);
  tap.onClick.Bind(text, &TutorialTextLayout::OnContinueButtonClicked);
  // Scripts that only need the player to read on wait for this click.
  tap.EventButtonID = "tutorial_continue";
  // WideCaptionButton creates the caption label, so this search has to follow it.
  text.ButtonText = *button.GetNode().GetComponentInChildren<TextLabel>(true);
  widget.NarrativeLayouts.emplace_back(text);
}

void BuildTutorialOverlay(NodeBuilder& root) {
  root.Stretch();
  auto& overlay = root.Add<TutorialOverlay>();
  // Offsets count upwards: -260 moves the top layout down from the upper edge, and 260 lifts the
  // bottom one by the same amount.
  for (const Placement& placement :
       {Placement{"Center", AnchorPreset::Center, 0}, Placement{"TopCenter", AnchorPreset::Top, -260},
        Placement{"BottomCenter", AnchorPreset::Bottom, 260}}) {
    BuildTextLayout(root, overlay, placement);
  }
  // A pointing finger: a disc with a smaller ring, placed on the target's centre.
  // It takes no taps: the tap it asks for goes through it to the target beneath.
  NodeBuilder tap = root.Child("TapGesture").Anchor(AnchorPreset::Center).Size(120, 120).Active(false);
  tap.Panel(Color(1, 1, 1, 0.85F), 60, kGold, 8).Touchable(false);
  tap.Child("Tip").Anchor(AnchorPreset::Center).Size(40, 40).Panel(kGoldBand, 20).Touchable(false);
  tap.Add<Engine::TapHint>();
  auto& gesture = tap.Add<TutorialGesture>();
  gesture.GestureName = "tap";
  overlay.Gestures.emplace_back(gesture);
}

}  // namespace

void RegisterTutorialTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  // The builders are passed as functions and not run here.
  registry.Register(LevelUpDialogParams::Asset, BuildLevelUp);
  registry.Register(TutorialOverlay::Asset, BuildTutorialOverlay);
  RegisterFtueDialogTemplates();
  LevelUpDialog::Install();
}

}  // namespace Vevidu::Game
