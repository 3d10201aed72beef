#include "ui/dialogs/DialogTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

const Color kUnderlay(0, 0, 0, 0.55F);
const Color kPanel(0.96F, 0.94F, 0.90F);
const Color kInk(0.15F, 0.13F, 0.20F);
const Color kGreen(0.22F, 0.68F, 0.33F);
const Color kRed(0.84F, 0.25F, 0.22F);
const Color kGrey(0.55F, 0.55F, 0.60F);

// A dimmed full-screen underlay that swallows touches, and the centred panel.
NodeBuilder Frame(NodeBuilder& root, float height) {
  root.Child("Underlay").Stretch().Image(kUnderlay).Touchable(true);
  NodeBuilder panel = root.Child("Panel").Anchor(AnchorPreset::Center).Size(900, height).Panel(kPanel, 40);
  return panel;
}

Engine::Label* Header(NodeBuilder& panel) {
  return panel.Child("Header").StretchTop(110, 40).Label("", 64, kInk).Get<Engine::Label>();
}

Engine::Label* Body(NodeBuilder& panel) {
  return panel.Child("Body").Stretch(60, 170, 60, 230).Label("", 44, kInk).Get<Engine::Label>();
}

struct ButtonParts {
  NodeBuilder node;
  Engine::Button* button;
  Engine::Label* text;
};

ButtonParts MakeButton(NodeBuilder& panel, const char* name, AnchorPreset anchor, float x, Color fill) {
  NodeBuilder node = panel.Child(name).Anchor(anchor, {x, 50}).Size(380, 140).Panel(fill, 28).Button();
  Engine::Label* text = node.Child("Text").Stretch().Label("", 48).Get<Engine::Label>();
  return {node, node.Get<Engine::Button>(), text};
}

void BuildAlert(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 700);
  auto& dialog = root.Add<AlertDialog>();
  dialog.HeaderText = *Header(panel);
  dialog.BodyText = *Body(panel);
  ButtonParts ok = MakeButton(panel, "OkButton", AnchorPreset::Bottom, 0, kGreen);
  dialog.ButtonText = *ok.text;
  ok.button->onClick.Bind(dialog, &AlertDialog::OnOkClicked);
}

void BuildConfirm(NodeBuilder& root) {
  NodeBuilder panel = Frame(root, 760);
  auto& dialog = root.Add<ConfirmDialog>();
  dialog.HeaderText = *Header(panel);
  dialog.BodyText = *Body(panel);
  ButtonParts cancel = MakeButton(panel, "CancelButton", AnchorPreset::BottomLeft, 50, kGrey);
  ButtonParts green = MakeButton(panel, "GreenButton", AnchorPreset::BottomRight, -50, kGreen);
  ButtonParts red = MakeButton(panel, "RedButton", AnchorPreset::BottomRight, -50, kRed);
  dialog.CancelButtonText = *cancel.text;
  dialog.OKButtonText = *green.text;
  dialog.RedOKButtonText = *red.text;
  dialog.GreenButton = green.node.GetNode();
  dialog.RedButton = red.node.GetNode();
  cancel.button->onClick.Bind(dialog, &ConfirmDialog::OnCancelClicked);
  green.button->onClick.Bind(dialog, &ConfirmDialog::OnConfirmClicked);
  red.button->onClick.Bind(dialog, &ConfirmDialog::OnConfirmClicked);
}

}  // namespace

void RegisterDialogTemplates() {
  Engine::TemplateRegistry& registry = Engine::TemplateRegistry::Main();
  registry.Register("UI/Dialogs/AlertDialog", BuildAlert);
  registry.Register("UI/Dialogs/ConfirmDialog", BuildConfirm);
}

}  // namespace Vevidu::Game
