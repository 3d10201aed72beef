/*
 * Builds the promotion-code dialog in code and registers the builder under the dialog's asset key.
 * The builder creates the node tree, hands the input field and error label to the dialog
 * component, and binds the buttons to its methods. Registration has to come before the dialog is
 * first requested from the registry.
 */
#include "features/analytics/AnalyticsDialogTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "features/analytics/PromotionCodeEntryDialog.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/TemplatePalette.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
using TemplateParts::Localized;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;
using Alignment = Engine::Label::Alignment;

// The field and the buttons take a finger's tap.
constexpr float kFinger = TemplateParts::kFingerSide;

// The dialog component is added first because the fields and click handlers below are attached to
// it.
void BuildPromotionCodeEntry(NodeBuilder& root) {
  auto& dialog = root.Add<PromotionCodeEntryDialog>();
  NodeBuilder panel = DialogPanel(root, 900, 820);
  Localized(panel.Child("Header").StretchTop(110, 50), "promo_code_title", 64, TemplatePalette::Ink);
  Localized(panel.Child("Prompt").StretchTop(70, 170), "promo_code_prompt", 40, TemplatePalette::Grey);

  // The last inset is the panel height less the top inset and the field height, so the field is
  // exactly kFinger tall. The 820 repeats the height given to DialogPanel; change both together.
  NodeBuilder field = panel.Child("InputField").Stretch(60, 280, 60, 820 - 280 - kFinger);
  field.Panel(Color::White(), 24, TemplatePalette::Grey, 4);
  auto& input = field.Add<TextInput>();
  input.textComponent = *field.Child("Text")
                             .Stretch(30, 0, 30, 0)
                             .Label<TextLabel>("", 52, TemplatePalette::Ink, Alignment::MiddleLeft)
                             .Get<TextLabel>();
  // The placeholder uses the same insets, text size and left alignment as the typed text, so the
  // two line up.
  input.placeholder =
      Localized(field.Child("Placeholder").Stretch(30, 0, 30, 0), "promo_code_placeholder", 52, TemplatePalette::Grey);
  input.placeholder->alignment = Alignment::MiddleLeft;
  dialog.InputField = input;

  // Starts empty. The insets leave a band of 820 - 434 - 236 = 150 units for the message.
  dialog.ErrorLabel =
      *panel.Child("Error").Stretch(50, 434, 50, 236).Label<TextLabel>("", 38, TemplatePalette::Red).Get<TextLabel>();

  NodeBuilder submit = panel.Child("SubmitButton")
                           .AnchorBottom(60)
                           .Size(460, kFinger)
                           .Panel(TemplatePalette::Green, 28)
                           .Button<GameButton>();
  Localized(submit.Child("Text").Stretch(), "promo_code_submit", 52, Color::White());
  submit.Get<GameButton>()->onClick.Bind(dialog, &PromotionCodeEntryDialog::OnSubmitClicked);

  TemplateParts::CloseCross(panel).onClick.Bind(dialog, &PromotionCodeEntryDialog::Close);
}

}  // namespace

void RegisterAnalyticsDialogTemplates() {
  // Passes the function itself, so no dialog is built here.
  Engine::TemplateRegistry::Main().Register(PromotionCodeEntryDialogParams::Asset, BuildPromotionCodeEntry);
}

}  // namespace Vevidu::Game
