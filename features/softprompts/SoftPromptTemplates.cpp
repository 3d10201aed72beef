/*
 * Draws the three soft prompts in code and registers each drawing under its dialog's asset name.
 * Each builder makes the panel, adds the dialog component to the root, then fills that component's
 * references and binds the buttons to its methods. Texts split in two: labels kept in a reference
 * start empty here and get their words when the dialog is shown, while the rest get their
 * localization key on the spot. Tests find nodes by the names given here, so a rename has to be
 * made in both places.
 */
#include "features/softprompts/SoftPromptTemplates.h"

#include <string>

#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/softprompts/FacebookConnectPromptDialog.h"
#include "features/softprompts/PushNotificationPromptDialog.h"
#include "features/softprompts/RateAppSoftPromptDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::Localized;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
namespace Palette = TemplatePalette;

const Color kGold = Color::FromBytes(240, 190, 60);
const Color kFacebookBlue = Color::FromBytes(66, 103, 178);
// One colour per portrait. BuildConnectPrompt indexes this by its loop counter, so the array must
// hold at least as many entries as the loop makes portraits.
const Color kPortraitColors[] = {Color::FromBytes(230, 140, 90), Color::FromBytes(120, 180, 220),
                                 Color::FromBytes(170, 130, 200)};

TextLabel* LabelOf(NodeBuilder node) { return node.Get<TextLabel>(); }

NodeBuilder Panel(NodeBuilder& root, float height) { return DialogPanel(root, 900, height); }

// Buttons in one column differ only by their bottom offset: 200 and 50, or 210 and 60, put them
// 150 units apart, so kFingerSide, their height, must stay below that or they overlap.
NodeBuilder Button(NodeBuilder& parent, const char* name, float bottom, Color color) {
  return parent.Child(name)
      .AnchorBottom(bottom)
      .Size(520, TemplateParts::kFingerSide)
      .Panel(color, 28)
      .Button<GameButton>();
}

void BuildPushPrompt(NodeBuilder& root) {
  NodeBuilder panel = Panel(root, 1000);
  auto& dialog = root.Add<PushNotificationPromptDialog>();
  dialog.HeaderText = LabelOf(panel.Child("HeaderText").StretchTop(110, 40).Label<TextLabel>("", 60, Palette::Ink));
  NodeBuilder bell = panel.Child("Bell").AnchorTop(190).Size(180, 180).Panel(kGold, 90);
  // Ink on the gold reads; white did not.
  bell.Child("Mark").Stretch().Label<TextLabel>("!", 110, Palette::Ink);
  dialog.BodyText = LabelOf(panel.Child("BodyText").Stretch(60, 400, 60, 370).Label<TextLabel>("", 40, Palette::Ink));
  NodeBuilder ok = Button(panel, "OkButton", 200, Palette::Green);
  Localized(ok.Child("Text").Stretch(), "pn_prompt_ok", 50, Color::White());
  ok.Get<GameButton>()->onClick.Bind(dialog, &PushNotificationPromptDialog::OnOkClicked);
  NodeBuilder later = Button(panel, "CloseButton", 50, Palette::Grey);
  Localized(later.Child("Text").Stretch(), "soft_prompt_not_now", 44, Color::White());
  // Close is bound directly, with no handler between, because closing without OK already answers
  // false.
  later.Get<GameButton>()->onClick.Bind(dialog, &PushNotificationPromptDialog::Close);
}

void BuildConnectPrompt(NodeBuilder& root) {
  NodeBuilder panel = Panel(root, 1000);
  auto& dialog = root.Add<FacebookConnectPromptDialog>();
  dialog.HeaderText = LabelOf(panel.Child("HeaderText").StretchTop(110, 40).Label<TextLabel>("", 60, Palette::Ink));
  NodeBuilder portraits = panel.Child("ProfilePictures").AnchorTop(190).Size(600, 180);
  for (int i = 0; i < 3; ++i) {
    NodeBuilder portrait = portraits.Child("Portrait" + std::to_string(i))
                               .Anchor(AnchorPreset::Center, {static_cast<float>(i - 1) * 200, 0})
                               .Size(170, 170)
                               .Panel(kPortraitColors[i], 85, Color::White(), 6)
                               .Group();
    portrait.Child("Head").Anchor(AnchorPreset::Center, {0, 25}).Size(70, 70).Panel(Color::White(), 35);
    portrait.Child("Shoulders").Anchor(AnchorPreset::Center, {0, -45}).Size(110, 50).Panel(Color::White(), 25);
    // Order matters: the portraits fade in by their position in this list, which here runs left to
    // right. The Group call above gives each portrait the CanvasGroup whose alpha is faded.
    dialog.ProfilePictures.emplace_back(*portrait.Get<Engine::CanvasGroup>());
  }
  dialog.BodyText = LabelOf(panel.Child("BodyText").Stretch(60, 400, 60, 370).Label<TextLabel>("", 40, Palette::Ink));
  NodeBuilder ok = Button(panel, "OkButton", 200, kFacebookBlue);
  Localized(ok.Child("Text").Stretch(), "fbc_prompt_ok", 50, Color::White());
  ok.Get<GameButton>()->onClick.Bind(dialog, &FacebookConnectPromptDialog::OnOkClicked);
  NodeBuilder later = Button(panel, "CloseButton", 50, Palette::Grey);
  Localized(later.Child("Text").Stretch(), "soft_prompt_not_now", 44, Color::White());
  later.Get<GameButton>()->onClick.Bind(dialog, &FacebookConnectPromptDialog::Close);
}

void BuildRatingPage(NodeBuilder page, RateAppSoftPromptDialog& dialog) {
  // Dereferenced unchecked, so the caller must have called Group on the page first, as
  // BuildRatingPrompt does.
  dialog.RateGroup = *page.Get<Engine::CanvasGroup>();
  dialog.RateBodyText = LabelOf(page.Child("RateBodyText").StretchTop(100, 170).Label<TextLabel>("", 42, Palette::Ink));
  NodeBuilder stars = page.Child("Stars").AnchorTop(300).Size(800, 150);
  // Index i serves star i + 1. The first four handlers take no argument but pass on their own
  // number, and the last is the one that answers true, so the order here must follow the stars on
  // screen.
  void (RateAppSoftPromptDialog::*const handlers[])() = {
      &RateAppSoftPromptDialog::OnOneStarClicked, &RateAppSoftPromptDialog::OnTwoStarClicked,
      &RateAppSoftPromptDialog::OnThreeStarClicked, &RateAppSoftPromptDialog::OnFourStarClicked,
      &RateAppSoftPromptDialog::OnGoodReviewClicked};
  for (int i = 0; i < 5; ++i) {
    NodeBuilder star = stars.Child("Star" + std::to_string(i + 1))
                           .Anchor(AnchorPreset::Center, {static_cast<float>(i - 2) * 155, 0})
                           .Size(TemplateParts::kFingerSide, TemplateParts::kFingerSide)
                           .Panel(kGold, 70)
                           .Button<GameButton>();
    star.Child("Glyph").Stretch().Label<TextLabel>("\xE2\x98\x85", 90, Palette::Ink);
    star.Get<GameButton>()->onClick.Bind(dialog, handlers[i]);
  }
  dialog.RateCTAText = LabelOf(page.Child("RateCTAText").StretchTop(100, 480).Label<TextLabel>("", 36, Palette::Grey));
  NodeBuilder cancel = Button(page, "CancelButton", 60, Palette::Grey);
  dialog.CancelButtonLabel = LabelOf(cancel.Child("Text").Stretch().Label<TextLabel>("", 44));
  cancel.Get<GameButton>()->onClick.Bind(dialog, &RateAppSoftPromptDialog::OnCloseClicked);
}

void BuildFeedbackPage(NodeBuilder page, RateAppSoftPromptDialog& dialog) {
  dialog.FeedbackGroup = *page.Get<Engine::CanvasGroup>();
  dialog.FeedbackBodyText =
      LabelOf(page.Child("FeedbackBodyText").Stretch(60, 170, 60, 560).Label<TextLabel>("", 42, Palette::Ink));
  dialog.FeedbackCTAText =
      LabelOf(page.Child("FeedbackCTAText").StretchTop(100, 420).Label<TextLabel>("", 36, Palette::Grey));
  NodeBuilder feedback = Button(page, "FeedbackButton", 210, Palette::Green);
  dialog.FeedbackButtonLabel = LabelOf(feedback.Child("Text").Stretch().Label<TextLabel>("", 44));
  feedback.Get<GameButton>()->onClick.Bind(dialog, &RateAppSoftPromptDialog::OnFeedbackClicked);
  NodeBuilder dismiss = Button(page, "DismissButton", 60, Palette::Grey);
  // This label has no reference in the dialog, so Show never writes it and the key must be given
  // here.
  Localized(dismiss.Child("Text").Stretch(), "soft_prompt_not_now", 44, Color::White());
  dismiss.Get<GameButton>()->onClick.Bind(dialog, &RateAppSoftPromptDialog::OnFeedbackDismissed);
}

void BuildRatingPrompt(NodeBuilder& root) {
  NodeBuilder panel = Panel(root, 900);
  auto& dialog = root.Add<RateAppSoftPromptDialog>();
  dialog.HeaderText = LabelOf(panel.Child("HeaderText").StretchTop(110, 40).Label<TextLabel>("", 58, Palette::Ink));
  // The header hangs from the panel and not from a page, so it stays when the pages change. Both
  // pages stretch over the same panel, and the feedback page starts inactive so that the two do
  // not show together.
  BuildRatingPage(panel.Child("RateGroup").Stretch().Group(), dialog);
  BuildFeedbackPage(panel.Child("FeedbackGroup").Stretch().Group().Active(false), dialog);
}

}  // namespace

// Has to run before the first prompt is displayed. The keys are the same Asset constants that the
// parameter classes put in AssetName, so a changed asset path stays in step on both sides.
void RegisterSoftPromptTemplates() {
  auto& registry = Engine::TemplateRegistry::Main();
  registry.Register(PushNotificationPromptDialogParams::Asset, BuildPushPrompt);
  registry.Register(FacebookConnectPromptDialogParams::Asset, BuildConnectPrompt);
  registry.Register(RateAppSoftPromptDialogParams::Asset, BuildRatingPrompt);
}

}  // namespace Vevidu::Game
