/*
 * Builds the node trees of five service test dialogs and registers each builder under its dialog's
 * asset path. A builder makes a titled panel, adds the dialog component to the root, then hands
 * the dialog the labels it writes to and binds the buttons to its methods. The dialogs' params
 * name a template by path, as those of the push and sound dialogs show, so registration has to
 * come before a dialog is displayed. Captions that depend on state are left blank here and written
 * by the dialog.
 */
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/devtools/AdsTestDialog.h"
#include "features/devtools/ComplianceTestDialog.h"
#include "features/devtools/DevToolsLayout.h"
#include "features/devtools/DevToolsTemplates.h"
#include "features/devtools/LocaleTestDialog.h"
#include "features/devtools/PNTestDialog.h"
#include "features/devtools/SoundTestDialog.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;
using Align = Engine::Label::Alignment;
using DevToolsLayout::CloseButton;
using DevToolsLayout::SmallButton;
using DevToolsLayout::TestPanel;
using DevToolsLayout::Text;

// Two buttons a row under the body text, from `top` down.
constexpr float kLeft = -230;
constexpr float kRight = 230;
// The two columns are 460 apart, so buttons 440 wide leave a gap of 20 between them.
constexpr Engine::Vec2 kWide{440, 90};

void BuildAdsTestDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Test Ads", 1500);
  auto& dialog = root.Add<AdsTestDialog>();
  dialog.debugText = Text(panel, "DebugText", 120, 700, 30, Align::UpperLeft);
  // Each further row sits 110 lower, a button's height of 90 plus a gap of 20: -860, -970, then
  // -1080 for the toggle.
  SmallButton(panel, "MediationDebuggerButton", "Mediation debugger", {kLeft, -860}, kWide)
      .onClick.Bind(dialog, &AdsTestDialog::OnShowMediationDebuggerClicked);
  SmallButton(panel, "CreativeDebuggerButton", "Creative debugger", {kRight, -860}, kWide)
      .onClick.Bind(dialog, &AdsTestDialog::OnShowCreativeDebuggerClicked);
  SmallButton(panel, "InterstitialButton", "Play interstitial", {kLeft, -970}, kWide)
      .onClick.Bind(dialog, &AdsTestDialog::OnPlayInterstitialClicked);
  SmallButton(panel, "RewardedVideoButton", "Play rewarded video", {kRight, -970}, kWide)
      .onClick.Bind(dialog, &AdsTestDialog::OnPlayRewardedVideoClicked);
  // The caption is blank because its wording depends on whether simulated ads are on; the dialog
  // writes it through toggleTestAdsButtonText.
  GameButton& toggle = SmallButton(panel, "ToggleTestAdsButton", "", {0, -1080}, {600, 90}, Palette::Grey);
  toggle.onClick.Bind(dialog, &AdsTestDialog::OnToggleTestAdsClicked);
  // Takes the caption as the button's first child, so this relies on SmallButton adding its label
  // before anything else. A different first child would leave the dialog without a caption to
  // write.
  dialog.toggleTestAdsButtonText = toggle.GetNode().Child(0)->GetComponent<TextLabel>();
  CloseButton(panel, dialog);
}

void BuildComplianceTestDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Test Compliance", 1600);
  auto& dialog = root.Add<ComplianceTestDialog>();
  dialog.debugText = Text(panel, "DebugText", 120, 760, 28, Align::UpperLeft);
  GameButton& privacy = SmallButton(panel, "PrivacySettingsButton", "Privacy settings", {kLeft, -920}, kWide);
  privacy.onClick.Bind(dialog, &ComplianceTestDialog::OnPrivacySettingsButtonClicked);
  // The dialog keeps this button itself, besides the click binding, because the button is greyed
  // out while the consent platform offers no privacy settings.
  dialog.privacySettingsButton = privacy;
  SmallButton(panel, "ResetCmpButton", "Reset consent", {kRight, -920}, kWide, Palette::Red)
      .onClick.Bind(dialog, &ComplianceTestDialog::OnResetCmpClicked);
  SmallButton(panel, "ReshowCmpButton", "Show consent again", {kLeft, -1030}, kWide)
      .onClick.Bind(dialog, &ComplianceTestDialog::OnRewshowCmpClicked);
  SmallButton(panel, "GdprTrueButton", "GDPR applies", {kRight, -1030}, kWide)
      .onClick.Bind(dialog, &ComplianceTestDialog::OnSetGDPRAppliesTrue);
  SmallButton(panel, "GdprFalseButton", "GDPR does not apply", {kLeft, -1140}, kWide)
      .onClick.Bind(dialog, &ComplianceTestDialog::OnSetGDPRAppliesFalse);
  // Blank like the ads toggle, since the caption names what a tap would do: "Disable GDPR
  // whitelist" while the whitelist is on, "Enable GDPR whitelist" while it is off.
  GameButton& whitelist = SmallButton(panel, "GdprWhitelistButton", "", {kRight, -1140}, kWide, Palette::Grey);
  whitelist.onClick.Bind(dialog, &ComplianceTestDialog::OnToggleGDPRWhitelistClicked);
  dialog.toggleGDPRWhitelistText = whitelist.GetNode().Child(0)->GetComponent<TextLabel>();
  CloseButton(panel, dialog);
}

void BuildPNTestDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Push Notifs", 1100);
  auto& dialog = root.Add<PNTestDialog>();
  // UpdateDebugString returns at once when this reference is unset, so without the assignment the
  // dialog would open but never show a token count or a result.
  dialog.DebugLabel = Text(panel, "DebugLabel", 120, 600, 32, Align::UpperLeft);
  SmallButton(panel, "RegisterButton", "Register", {kLeft, -760}, kWide)
      .onClick.Bind(dialog, &PNTestDialog::OnRegisterClicked);
  SmallButton(panel, "TestSendButton", "Send test pushes", {kRight, -760}, kWide)
      .onClick.Bind(dialog, &PNTestDialog::OnTestSendClicked);
  CloseButton(panel, dialog);
}

// A row of a left arrow, a caption and a right arrow; the caption is returned.
TextLabel& Stepper(NodeBuilder& parent, const char* name, float top, LocaleTestDialog* locale, SoundTestDialog* sound,
                   bool sheet) {
  // The callers pass exactly one of `locale` and `sound` and null for the other, which skips its
  // bindings. `sheet` chooses between the two pairs of handlers, so one dialog can hold two
  // steppers that move different selections.
  NodeBuilder row = parent.Child(name).StretchTop(110, top);
  GameButton& left = SmallButton(row, "Left", "<", {-400, -10}, {110, 90});
  GameButton& right = SmallButton(row, "Right", ">", {400, -10}, {110, 90});
  if (locale != nullptr) {
    left.onClick.Bind(*locale, sheet ? &LocaleTestDialog::PressSheetLeft : &LocaleTestDialog::PressKeyLeft);
    right.onClick.Bind(*locale, sheet ? &LocaleTestDialog::PressSheetRight : &LocaleTestDialog::PressKeyRight);
  }
  if (sound != nullptr) {
    left.onClick.Bind(*sound, sheet ? &SoundTestDialog::PressSheetLeft : &SoundTestDialog::PressKeyLeft);
    right.onClick.Bind(*sound, sheet ? &SoundTestDialog::PressSheetRight : &SoundTestDialog::PressKeyRight);
  }
  // The label sits on the Caption node itself, whereas the Text helper's labels are found on a
  // child named Text. Lookups by path therefore end in "Group/Caption" here but in
  // "DebugText/Text" there. It starts empty until the dialog writes the current selection.
  return *row.Child("Caption")
              .Anchor(AnchorPreset::Top, {0, 0})
              .Size(640, 110)
              .Label<TextLabel>("", 30, Palette::Ink)
              .Get<TextLabel>();
}

void BuildLocaleTestDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Locale Debug", 1600);
  auto& dialog = root.Add<LocaleTestDialog>();
  // Both containers get the same insets and so cover the same area. The dialog holds both nodes so
  // that test mode can swap one for the other; the buttons below belong to the panel and stay
  // reachable in either mode.
  NodeBuilder plain = panel.Child("NonTestModeContainer").Stretch(0, 120, 0, 460);
  dialog.NonTestModeContainer = plain.GetNode();
  dialog.DebugLabel = Text(plain, "DebugLabel", 0, 980, 30, Align::UpperLeft);
  NodeBuilder test = panel.Child("TestModeContainer").Stretch(0, 120, 0, 460);
  dialog.TestModeContainer = test.GetNode();
  // The sheet stepper passes true and the key stepper false, which is all that separates their
  // handlers.
  dialog.SheetLabel = Stepper(test, "Sheet", 20, &dialog, nullptr, true);
  dialog.KeyLabel = Stepper(test, "Key", 150, &dialog, nullptr, false);
  dialog.LocalizedLabel = Text(test, "LocalizedLabel", 300, 600, 34);
  SmallButton(panel, "TestModeButton", "Browse texts", {kLeft, -1180}, kWide)
      .onClick.Bind(dialog, &LocaleTestDialog::ToggleTestMode);
  // Put together from parts instead of with SmallButton because it needs two faces, On and Off,
  // each stretched over the whole button with its own colour and text.
  NodeBuilder debug = panel.Child("DebugSwitch").Anchor(AnchorPreset::Top, {kRight, -1180}).Size(kWide.x, kWide.y);
  debug.Button<GameButton>().Get<GameButton>()->onClick.Bind(dialog, &LocaleTestDialog::ToggleDebugMode);
  NodeBuilder on = debug.Child("On").Stretch().Panel(Palette::Red, 16);
  on.Child("Text").Stretch().Label<TextLabel>("Masking texts: on", 30, Color::White());
  NodeBuilder off = debug.Child("Off").Stretch().Panel(Palette::Grey, 16);
  off.Child("Text").Stretch().Label<TextLabel>("Masking texts: off", 30, Color::White());
  auto& states = debug.Add<StateSwitch>();
  // Maps each state name to the nodes that belong to it. The names are the contract with the
  // dialog, which has to use the same "on" and "off" when it sets the switch.
  states.Objects = {{"on", {on.GetNode()}}, {"off", {off.GetNode()}}};
  dialog.DebugSwitch = states;
  CloseButton(panel, dialog);
}

void BuildSoundTestDialog(NodeBuilder& root) {
  NodeBuilder panel = TestPanel(root, "Sound Debug", 1200);
  auto& dialog = root.Add<SoundTestDialog>();
  dialog.DeviceMutedLabel = Text(panel, "DeviceMutedLabel", 120, 70, 32);
  dialog.GroupCountLabel = Text(panel, "GroupCountLabel", 210, 60, 30);
  // The stepper's names come from the locale dialog. For sound, the sheet handlers step the group
  // and the key handlers step the variation, so true here moves activeGroupIndex and false below
  // moves activeVariationIndex.
  dialog.GroupLabel = Stepper(panel, "Group", 280, nullptr, &dialog, true);
  dialog.VariationCountLabel = Text(panel, "VariationCountLabel", 420, 60, 30);
  dialog.VariationLabel = Stepper(panel, "Variation", 490, nullptr, &dialog, false);
  SmallButton(panel, "PlayGroupButton", "Play group", {kLeft, -700}, kWide)
      .onClick.Bind(dialog, &SoundTestDialog::PlayGroup);
  SmallButton(panel, "PlayVariationButton", "Play variation", {kRight, -700}, kWide)
      .onClick.Bind(dialog, &SoundTestDialog::PlayVariation);
  CloseButton(panel, dialog);
}

}  // namespace

// Hands over the builders as functions, so no nodes are made in this function itself. A further
// dialog built in this file needs its own line here, keyed by its AssetPath.
void RegisterServiceTestDialogTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register(AdsTestDialog::AssetPath, BuildAdsTestDialog);
  registry.Register(ComplianceTestDialog::AssetPath, BuildComplianceTestDialog);
  registry.Register(PNTestDialog::AssetPath, BuildPNTestDialog);
  registry.Register(LocaleTestDialog::AssetPath, BuildLocaleTestDialog);
  registry.Register(SoundTestDialog::AssetPath, BuildSoundTestDialog);
}

}  // namespace Vevidu::Game
