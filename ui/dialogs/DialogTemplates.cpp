/*
 * Builds the node trees of the alert, confirm and confirm-spend dialogs and registers each builder
 * under its asset path. A builder makes the panel first, adds the dialog component to the root,
 * then points the component's references at the labels and binds the buttons' clicks to its
 * methods. Header, Body and MakeButton give the three dialogs the same look, with labels that
 * start out empty.
 */
#include "ui/dialogs/DialogTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/core/TemplatePalette.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/ConfirmSpendDialog.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
using TemplateParts::DialogPanel;
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// A dimmed full-screen underlay that swallows touches, and the centred panel.
NodeBuilder Frame(NodeBuilder& root, float height) {
  // The width is fixed at 900; only the height differs between dialogs.
  NodeBuilder panel = DialogPanel(root, 900, height);
  return panel;
}

// A longer header shrinks to fit the panel's width.
TextLabel* Header(NodeBuilder& panel) {
  // DialogTitles looks nodes up by name, and "Header" is one of its title names, so a rename could
  // stop the title from being kept clear of a close button.
  return &TemplateParts::Text(panel.Child("Header").StretchTop(110, 40), "", 64, TemplatePalette::Ink);
}

TextLabel* Body(NodeBuilder& panel) {
  return panel.Child("Body").Stretch(60, 170, 60, 230).Label<TextLabel>("", 44, TemplatePalette::Ink).Get<TextLabel>();
}

// What a builder still needs from a finished button: the node for adding children or for the
// dialog to hold, the button for binding its click, and the label for the dialog's reference.
struct ButtonParts {
  NodeBuilder node;
  GameButton* button;
  TextLabel* text;
};

ButtonParts MakeButton(NodeBuilder& panel, const char* name, AnchorPreset anchor, float x, Color fill) {
  // x is the offset from the anchor: 50 moves a bottom-left button in from the left edge, and a
  // bottom-right one needs -50. The fixed 50 lifts it off the bottom.
  NodeBuilder node = panel.Child(name).Anchor(anchor, {x, 50}).Size(380, 140).Panel(fill, 28);
  TemplateParts::FingerTouchArea(node);
  node.Button<GameButton>();
  TextLabel* text = node.Child("Text").Stretch().Label<TextLabel>("", 48).Get<TextLabel>();
  return {node, node.Get<GameButton>(), text};
}

void BuildAlert(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 700);
  auto& dialog = root.Add<AlertDialog>();
  dialog.HeaderText = *Header(panel);
  dialog.BodyText = *Body(panel);
  ButtonParts ok = MakeButton(panel, "OkButton", AnchorPreset::Bottom, 0, TemplatePalette::Green);
  dialog.ButtonText = *ok.text;
  ok.button->onClick.Bind(dialog, &AlertDialog::OnOkClicked);
}

void BuildConfirm(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 760);
  auto& dialog = root.Add<ConfirmDialog>();
  dialog.HeaderText = *Header(panel);
  dialog.BodyText = *Body(panel);
  ButtonParts cancel = MakeButton(panel, "CancelButton", AnchorPreset::BottomLeft, 50, TemplatePalette::Grey);
  // Green and red get the same place and, further down, the same click handler, so only one of
  // them should be visible at a time.
  ButtonParts green = MakeButton(panel, "GreenButton", AnchorPreset::BottomRight, -50, TemplatePalette::Green);
  ButtonParts red = MakeButton(panel, "RedButton", AnchorPreset::BottomRight, -50, TemplatePalette::Red);
  dialog.CancelButtonText = *cancel.text;
  dialog.OKButtonText = *green.text;
  dialog.RedOKButtonText = *red.text;
  dialog.GreenButton = green.node.GetNode();
  dialog.RedButton = red.node.GetNode();
  cancel.button->onClick.Bind(dialog, &ConfirmDialog::OnCancelClicked);
  green.button->onClick.Bind(dialog, &ConfirmDialog::OnConfirmClicked);
  red.button->onClick.Bind(dialog, &ConfirmDialog::OnConfirmClicked);
}

void BuildConfirmSpend(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 760);
  auto& dialog = root.Add<ConfirmSpendDialog>();
  dialog.HeaderText = *Header(panel);
  dialog.BodyText = *Body(panel);
  ButtonParts cancel = MakeButton(panel, "CancelButton", AnchorPreset::BottomLeft, 50, TemplatePalette::Grey);
  ButtonParts ok = MakeButton(panel, "OkButton", AnchorPreset::BottomRight, -50, TemplatePalette::Green);
  // A gem drawn beside the cost.
  ok.node.Child("Gem").Anchor(AnchorPreset::Left, {30, 0}).Size(56, 56).Panel(Color(0.35F, 0.75F, 0.95F), 16);
  dialog.CancelButtonText = *cancel.text;
  dialog.OKButtonText = *ok.text;
  cancel.button->onClick.Bind(dialog, &ConfirmSpendDialog::OnCancelClicked);
  ok.button->onClick.Bind(dialog, &ConfirmSpendDialog::OnConfirmClicked);
}

}  // namespace

void RegisterDialogTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register("UI/Dialogs/AlertDialog", BuildAlert);
  // The generic look of an alert, which the developer tools' sample popup asks for by name.
  registry.Register("Elements/Dialogs/GenericDialog_2", BuildAlert);
  registry.Register("UI/Dialogs/ConfirmDialog", BuildConfirm);
  // This path has to equal the AssetName that ConfirmSpendDialogParameters sets, by which the
  // dialog is found.
  registry.Register("UI/Dialogs/ConfirmSpendDialog", BuildConfirmSpend);
}

}  // namespace Vevidu::Game
