#include "ui/dialogs/KeyboardTemplates.h"

#include "engine/math/Color.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/SafeAreaFitter.h"
#include "ui/core/TemplatePalette.h"
#include "ui/dialogs/FullScreenKeyboardDialog.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TemplateParts.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::AnchorPreset;
using Engine::Color;
using Engine::NodeBuilder;

// The bar's height; its buttons take a finger's tap, centred in it.
constexpr float kBarHeight = 200;
constexpr float kButtonTop = (kBarHeight - TemplateParts::kFingerSide) / 2;

GameButton& MakeButton(NodeBuilder& parent, const char* name, AnchorPreset anchor, float x, Color fill,
                       const char* text) {
  NodeBuilder node = parent.Child(name)
                         .Anchor(anchor, {x, -kButtonTop})
                         .Size(300, TemplateParts::kFingerSide)
                         .Panel(fill, 28)
                         .Button<GameButton>();
  node.Child("Text").Stretch().Label<TextLabel>(text, 44);
  return *node.Get<GameButton>();
}

// The dimmed screen with a bar of close and submit at the top; the lower part,
// where the on-screen keyboard slides in, is a clear underlay of its own.
void BuildKeyboardDialog(NodeBuilder& root) {
  auto& dialog = root.Add<FullScreenKeyboardDialog>();
  NodeBuilder underlay =
      root.Child("Underlay").Stretch().Image(TemplatePalette::Underlay).Touchable(true).Button<GameButton>();
  underlay.Get<GameButton>()->onClick.Bind(dialog, &FullScreenKeyboardDialog::OnUnderlayClicked);
  NodeBuilder clear =
      root.Child("TransparentUnderlay").StretchBottom(900).Image(Color::Clear()).Touchable(true).Button<GameButton>();
  clear.Get<GameButton>()->onClick.Bind(dialog, &FullScreenKeyboardDialog::OnTransparentUnderlayClicked);

  // The bar keeps to the safe area, below a tall phone's camera cut-out; the shade fills behind it.
  NodeBuilder bar = root.Child("Bar").Stretch();
  bar.Add<Engine::SafeAreaFitter>();
  bar.Child("Back").StretchTop(kBarHeight).Image(TemplatePalette::Panel);
  MakeButton(bar, "CloseButton", AnchorPreset::TopLeft, 40, TemplatePalette::Grey, "X")
      .onClick.Bind(dialog, &FullScreenKeyboardDialog::OnCloseButtonClicked);
  MakeButton(bar, "SubmitButton", AnchorPreset::TopRight, -40, TemplatePalette::Green, "OK")
      .onClick.Bind(dialog, &FullScreenKeyboardDialog::OnSubmitClicked);

  NodeBuilder visuals = bar.Child("Visuals").StretchTop(160, 220).Panel(TemplatePalette::Panel, 24);
  visuals.Child("Hint").Stretch(30, 0, 30, 0).Label<TextLabel>("", 44, TemplatePalette::Ink);
  dialog.Visuals = visuals.GetNode();
}

}  // namespace

void RegisterKeyboardTemplates() {
  Engine::TemplateRegistry::Main().Register("UI/Dialogs/FullScreenKeyboardDialog", BuildKeyboardDialog);
}

}  // namespace Vevidu::Game
